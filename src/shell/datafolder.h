// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user's data folder, where the course keeps what is the user's own: the
// learner's progress and the teacher's recordings. It is $XDG_DATA_HOME, or
// ~/.local/share where that is unset; in Qt's test mode, ~/.qttest/share.
//
// File names are taken as UTF-8, so a path that is not valid UTF-8 names no folder
// the course can open. As the XDG rules say of a value that is not an absolute
// path, an $XDG_DATA_HOME that is not an absolute path in UTF-8 is passed over, and
// ~/.local/share used. The home is $HOME, or the password database's when $HOME is
// unset or empty; a home that is not an absolute path in UTF-8 leaves no data
// folder at all. Whatever is passed over is said once on standard error.
#pragma once

#include <QString>

namespace DataFolder {

struct Found
{
    QString path;    // the folder, without a trailing slash; empty when there is none
    QString problem; // what was passed over, or why there is none; empty otherwise
};

// Read afresh from the environment at each call.
Found find();

// The course's own folder in it, "<data folder>/miradole"; empty when there is none.
QString course();

} // namespace DataFolder
