// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures.h"

#include <QDataStream>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

namespace {

// Draws SVG files into images and writes them as a bitmap or as an icon holding several sizes.
// Both writers share one renderer, which fills the ground first because a new image's pixels are
// uninitialised: white for bitmaps, transparent for icons. For an icon, each drawing is encoded in
// memory first, since the directory at the front of the file needs every image's length and
// offset. The writers return false on failure, with the reason passed out through the error
// pointer.
QImage render(const QString &svgPath, QSize size, QImage::Format format, QColor ground,
              QString *error)
{
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid()) {
        *error = QStringLiteral("cannot read the drawing %1").arg(svgPath);
        return {};
    }
    QImage image(size, format);
    image.fill(ground);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    renderer.render(&painter);
    return image;
}

// One icon image in the form icon files have kept since their beginning: a
// bitmap header of twice the height, the colour rows bottom-up with alpha, then
// a one-bit mask (set where transparent) for readers that ignore alpha.
QByteArray iconImage(const QImage &source)
{
    // Rendering used premultiplied colours; the icon stores plain ones beside their alpha, so they
    // are converted back here.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width(), height = image.height();
    // Mask rows are padded to whole 32-bit words: a width of 16 takes 4 bytes, a width of 48 takes
    // 8.
    const int maskStride = ((width + 31) / 32) * 4;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // The size field counts colours and mask without this 40-byte header: for 16x16 that is 1024 +
    // 64 = 1088.
    out << quint32(40) << qint32(width) << qint32(2 * height) << quint16(1) << quint16(32)
        << quint32(0) << quint32(width * height * 4 + maskStride * height) << qint32(0) << qint32(0)
        << quint32(0) << quint32(0);
    for (int y = height - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            out << quint8(qBlue(row[x])) << quint8(qGreen(row[x])) << quint8(qRed(row[x]))
                << quint8(qAlpha(row[x]));
    }
    for (int y = height - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QByteArray mask(maskStride, '\0');
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
            if (qAlpha(row[x]) < 128)
                mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
        }
        // Written raw, because streaming a QByteArray with << would put its length in front.
        out.writeRawData(mask.constData(), int(mask.size()));
    }
    return data;
}

} // namespace

bool writeBitmap(const QString &svgPath, QSize size, const QString &bmpPath, QString *error)
{
    const QImage image = render(svgPath, size, QImage::Format_RGB32, Qt::white, error);
    if (image.isNull())
        return false;
    if (!image.convertToFormat(QImage::Format_RGB888).save(bmpPath, "BMP")) {
        *error = QStringLiteral("cannot write %1").arg(bmpPath);
        return false;
    }
    return true;
}

bool writeIcon(const QList<IconImage> &entries, const QString &icoPath, QString *error)
{
    QList<QByteArray> images;
    for (const IconImage &entry : entries) {
        const QImage image = render(entry.svgPath, QSize(entry.size, entry.size),
                                    QImage::Format_ARGB32_Premultiplied, Qt::transparent, error);
        if (image.isNull())
            return false;
        images.append(iconImage(image));
    }

    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size()); // reserved, type icon, count
    // Image data begins after the 6-byte header and one 16-byte entry per image, so at 54 for
    // three images. If the first is 16x16, it takes 1128 bytes and the second starts at 1182.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int size = entries[i].size;
        // The size has a single byte, in which 0 stands for 256.
        out << quint8(size >= 256 ? 0 : size) << quint8(size >= 256 ? 0 : size) << quint8(0)
            << quint8(0) << quint16(1) << quint16(32) << quint32(images[i].size()) << offset;
        offset += quint32(images[i].size());
    }
    for (const QByteArray &image : images)
        out.writeRawData(image.constData(), int(image.size()));

    // QSaveFile replaces the target only on commit, so a failed write leaves an existing icon as
    // it was.
    QSaveFile ico(icoPath);
    if (!ico.open(QIODevice::WriteOnly) || ico.write(file) != file.size() || !ico.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(icoPath, ico.errorString());
        return false;
    }
    return true;
}
