// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picturefiles.h"

#include "iconfile.h"
#include "regularfile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <optional>

namespace PictureFiles {

namespace {

// The course's pictures and icons are well under a megabyte; a teacher's need be no
// larger than this.
constexpr qint64 maxPictureBytes = 16 * 1024 * 1024;

// A bitmap's header gives the size of the whole file; Qt draws what is there of a
// bitmap cut short and leaves the rest black, so the size is checked first. (A
// writer may leave the size 0; such a file is taken as it is.)
bool bitmapCutShort(const QByteArray &bytes)
{
    if (bytes.size() < 6 || !bytes.startsWith("BM"))
        return false;
    const quint32 declared = qFromLittleEndian<quint32>(bytes.constData() + 2);
    return declared != 0 && declared > quint64(bytes.size());
}

Read decode(const QString &filePath, const QByteArray &bytes)
{
    if (bitmapCutShort(bytes))
        return {{}, QStringLiteral("the file is cut short")};
    const QString suffix = QFileInfo(filePath).suffix().toLower();
    if (suffix == QLatin1String("ico")) {
        if (std::optional<QList<QImage>> images = IconFile::read32Bit(bytes))
            return {*images, {}};
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, suffix.toLatin1());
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
    const RegularFile::Read file = RegularFile::readAll(filePath, maxPictureBytes);
    if (!file.ok())
        return {{}, file.error};
    return decode(filePath, file.bytes);
}

} // namespace PictureFiles
