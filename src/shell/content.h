// The course's content folder. Windows name their files with the fixed folder
// "c:\tamildir\", as in "c:\tamildir\happy2.wav"; on this system that folder is
// the content directory installed beside the program (<prefix>/share/miradole/content,
// found from the executable's own location). A path is only ever resolved inside
// that directory: one that tries to leave it is refused.
#pragma once

#include <QString>

namespace Content {

// The directory that stands for "c:\tamildir\".
QString root();

// Points the folder elsewhere (tests use a scratch copy); an empty path restores the default.
void setRootForTesting(const QString &directory);

struct Resolved
{
    QString filePath; // the file on this system, when resolved
    QString error;    // why not, otherwise
    bool ok() const { return error.isEmpty(); }
};

// Maps a content path such as "c:\tamildir\a.wav" onto the file in root().
// The folder prefix and the file names are matched without regard to letter case,
// as the folder's original file system did. Refuses any other drive or folder,
// "." and ".." parts, NUL bytes and symbolic links that lead outside root().
Resolved resolve(const QString &contentPath);

} // namespace Content
