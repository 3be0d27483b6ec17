// SPDX-FileCopyrightText: 2027 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the X display itself holds of the course's and other programs' windows,
// read past Qt: the tests compare it with what the course believes.
#pragma once

#include <QByteArray>
#include <QList>
#include <xcb/xcb.h>

// The course's own connection to the display.
xcb_connection_t *display();
xcb_window_t rootWindow();
xcb_atom_t atomNamed(const char *name);

// A property's raw bytes, or nothing if the window has none of that type.
QByteArray propertyBytes(xcb_window_t window, const char *name, xcb_atom_t type);
// A property of 32-bit values, such as a list of windows or a process id.
QList<quint32> property32(xcb_window_t window, const char *name, xcb_atom_t type);
