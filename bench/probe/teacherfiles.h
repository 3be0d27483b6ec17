// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The course with a teacher's folder that holds something odd, as a colleague's
// USB stick or a download may: the main menu's picture clicked a few times. For
// each click: how soon the interface answers and whether the installed recording
// is heard in place of the teacher's; then the memory the course holds.
#pragma once

#include <QString>
#include <QStringList>

class miradole;

namespace TeacherFiles {

// The folder's contents that are tried, each in a course of its own.
QStringList kinds();

// Fills the teacher's folder (under a data folder of the probe's own) with one kind.
void prepare(const QString &kind);

// Starts the course as given and measures it.
void measure(const QString &kind, miradole *(*startCourse)());

} // namespace TeacherFiles
