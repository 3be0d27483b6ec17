// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the content folder's picture files: bitmaps and icons with every image
// in them, or why they cannot be shown. Only a regular file of a picture's size is
// read.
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

// Reads every image of a picture file.
Read read(const QString &filePath);

} // namespace PictureFiles
