// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picturefiles.h"

#include "iconfile.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <optional>

namespace PictureFiles {

namespace {

// A bitmap's header gives the size of the whole file; Qt draws what is there of a
// bitmap cut short and leaves the rest black, so the size is checked first. (A
// writer may leave the size 0; such a file is taken as it is.)
bool bitmapCutShort(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(6);
    if (head.size() < 6 || !head.startsWith("BM"))
        return false;
    const quint32 declared = qFromLittleEndian<quint32>(head.constData() + 2);
    return declared != 0 && declared > file.size();
}

Read decode(const QString &filePath)
{
    if (bitmapCutShort(filePath))
        return {{}, QStringLiteral("the file is cut short")};
    if (filePath.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive)) {
        QFile icon(filePath);
        if (icon.open(QIODevice::ReadOnly)) {
            if (std::optional<QList<QImage>> images = IconFile::read32Bit(icon.readAll()))
                return {*images, {}};
        }
    }
    QImageReader reader(filePath);
    QList<QImage> images;
    do {
        QImage image = reader.read();
        if (image.isNull())
            break;
        images.append(std::move(image));
    } while (reader.jumpToNextImage());
    // An icon whose later images are missing is damaged, even if the first ones read.
    if (images.isEmpty() || images.size() < reader.imageCount())
        return {{}, reader.errorString()};
    return {images, {}};
}

} // namespace

Read read(const QString &filePath)
{
    return decode(filePath);
}

} // namespace PictureFiles
