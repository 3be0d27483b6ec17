// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window larger than its screen's free area (a small screen, or a large scale
// factor) is made as large as that area allows, and scroll bars along its edges,
// the mouse wheel and the keyboard focus bring the rest of it into view. Its
// controls keep their designed places: scrolling moves them all together.
#pragma once

#include <QPoint>

class QWidget;

namespace ScreenFit {

// Fits a window to the free area of its screen, by its outer size, or gives it back
// its whole size when the area holds it. A main window with a menu bar, and a window
// of fixed size, are left as they are; a window laid out by a layout is only made
// no larger than the area.
void fit(QWidget *window);

// Fits a window that has a place of its own, and moves it, if need be, so that it
// stands wholly inside the free area.
void keepOnScreen(QWidget *window);

// How far a window's contents are scrolled: a control placed at a point in the
// window's design stands at that point less this.
QPoint scrolled(const QWidget *window);

} // namespace ScreenFit
