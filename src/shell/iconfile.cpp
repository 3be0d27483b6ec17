// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "iconfile.h"

#include <QtEndian>

namespace IconFile {

namespace {

constexpr qsizetype directorySize = 6;
constexpr qsizetype entrySize = 16;
constexpr quint32 bitmapHeaderSize = 40;

// Neither this nor dword() checks bounds; callers must first make sure the bytes are there. The
// position need not be aligned.
quint16 word(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 dword(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// One image: a bitmap header, the colour rows bottom up, then a 1-bit mask that
// only images without alpha use; those are left to the toolkit.
std::optional<QImage> readImage(const QByteArray &bytes, quint32 offset, quint32 size, int width,
                                int height)
{
    const qsizetype colourBytes = qsizetype(width) * height * 4;
    // Mask rows are padded to whole 32-bit units: a width of 48 takes two units, 8 bytes.
    const qsizetype maskRow = ((width + 31) / 32) * 4;
    // Comes before any header read, since it proves that the 40 header bytes, the colours and the
    // mask all lie inside the file.
    if (qsizetype(offset) + size > bytes.size() ||
        size < bitmapHeaderSize + colourBytes + maskRow * height)
        return std::nullopt;
    // The header's height counts the colour rows and the mask rows together, so a 48-pixel image
    // says 96.
    if (dword(bytes, offset) != bitmapHeaderSize || qint32(dword(bytes, offset + 4)) != width ||
        qint32(dword(bytes, offset + 8)) != 2 * height || word(bytes, offset + 12) != 1 ||
        word(bytes, offset + 14) != 32 || dword(bytes, offset + 16) != 0)
        return std::nullopt;

    QImage image(width, height, QImage::Format_ARGB32);
    const char *colours = bytes.constData() + offset + bitmapHeaderSize;
    bool anyAlpha = false;
    for (int row = 0; row < height; ++row) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(height - 1 - row));
        for (int x = 0; x < width; ++x) {
            // The file stores blue, green, red, alpha; read as a little-endian number they form
            // QRgb's 0xAARRGGBB on any machine.
            line[x] = qFromLittleEndian<quint32>(colours + (qsizetype(row) * width + x) * 4);
            anyAlpha = anyAlpha || qAlpha(line[x]) != 0;
        }
    }
    // An old-style image keeps its transparency in the mask instead.
    if (!anyAlpha)
        return std::nullopt;
    return image;
}

} // namespace

std::optional<QList<QImage>> read32Bit(const QByteArray &bytes)
{
    if (bytes.size() < directorySize || word(bytes, 0) != 0 || word(bytes, 2) != 1)
        return std::nullopt;
    const int count = word(bytes, 4);
    // Covers the whole directory at once, so the loop can read its entries unchecked.
    if (count == 0 || bytes.size() < directorySize + count * entrySize)
        return std::nullopt;
    QList<QImage> images;
    for (int index = 0; index < count; ++index) {
        const qsizetype entry = directorySize + index * entrySize;
        const auto *e = reinterpret_cast<const uchar *>(bytes.constData() + entry);
        // A size byte cannot hold 256, so 0 stands for it.
        const int width = e[0] ? e[0] : 256;
        const int height = e[1] ? e[1] : 256;
        std::optional<QImage> image =
            readImage(bytes, dword(bytes, entry + 12), dword(bytes, entry + 8), width, height);
        // One unsuitable image rejects the whole file; the caller never gets a partial list.
        if (!image)
            return std::nullopt;
        images.append(std::move(*image));
    }
    return images;
}

} // namespace IconFile
