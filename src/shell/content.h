// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The course's content folder. Windows name their files with the fixed folder
// "c:\tamildir\", as in "c:\tamildir\happy2.wav"; on this system that folder is
// two directories, looked in one after the other: the teacher's own, in the user's
// data folder (datafolder.h: $XDG_DATA_HOME/miradole/content, or
// ~/.local/share/miradole/content), where a teacher puts recordings of a real voice without root
// and without losing them to a package upgrade; and the content directory installed beside the
// program (<prefix>/share/miradole/content, found from the executable's own location). A path is
// only ever resolved inside one of them: one that tries to leave it is refused.
#pragma once

#include <QString>

namespace Content {

// The installed directory that stands for "c:\tamildir\".
QString root();

// The teacher's directory, looked in before root(); it need not exist.
QString teacherRoot();

// Point the folders elsewhere (tests use scratch copies); an empty path restores the default.
void setRootForTesting(const QString &directory);
void setTeacherRootForTesting(const QString &directory);

struct Resolved
{
    QString filePath;         // the file on this system, when resolved
    QString error;            // why not, otherwise
    bool fromTeacher = false; // found in the teacher's folder
    bool missing = false;     // the folder holds no such file
    bool ok() const { return error.isEmpty(); }
};

// Maps a content path such as "c:\tamildir\a.wav" onto the file the course uses:
// the teacher's when the teacher's folder has one by that name, the installed one
// otherwise. The folder prefix and the file names are matched without regard to
// letter case, as the folder's original file system did. Refuses any other drive
// or folder, "." and ".." parts, NUL bytes and symbolic links that lead outside
// the folder the file was found in. A teacher's file that is refused comes back
// with its error and fromTeacher set, so the caller can say so and fall back on
// resolveInstalled().
Resolved resolve(const QString &contentPath);

// The same in one folder only.
Resolved resolveInstalled(const QString &contentPath);
Resolved resolveTeacher(const QString &contentPath);

// A teacher's file that cannot be used is said once, and passed over after that
// for as long as it stays as it is (its size and time). markUnusable() remembers
// it and is true the first time; markUsable() forgets it.
bool knownUnusable(const Resolved &file);
bool markUnusable(const Resolved &file);
void markUsable(const Resolved &file);

} // namespace Content
