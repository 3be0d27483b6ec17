// Reading the content folder's picture files: bitmaps and icons with every image
// in them, pictures read ahead of the moment a window loads them, and icons kept
// once read.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace PictureFiles {

struct Read
{
    QList<QImage> images; // every image of the file; none when it cannot be read
    QString error;        // why not
};

// Reads a picture file, or takes it as it was read ahead (or, for an icon, as it
// was last read) if the file has not changed since.
Read read(const QString &filePath);

// Reads a picture file now for its next read(), which then takes it. A file that
// cannot be read is left for that read to report.
void readAhead(const QString &filePath);

} // namespace PictureFiles
