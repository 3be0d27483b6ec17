// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Icon files read without the toolkit's icon plugin: the same pixels as the
// toolkit's reader gives, and nothing (so the toolkit's reader decides) for any
// file that is not a whole 32-bit icon.
#include "shell/iconfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

namespace {

// An icon file in the 32-bit form; with alpha false the colours carry no alpha
// and the mask alone says which pixels are clear.
QByteArray iconBytes(const QList<QImage> &images, bool alpha = true)
{
    // Layout written: a 6-byte header, one 16-byte directory entry for each image, then the image
    // bodies in the same order. The bodies are built first, because an entry has to give its
    // body's size and offset. Everything is little-endian, while QDataStream would write
    // big-endian if not told.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    QList<QByteArray> bodies;
    for (const QImage &source : images) {
        const QImage image = source.convertToFormat(QImage::Format_ARGB32);
        // Mask rows hold one bit a pixel and are padded to whole 4-byte words: width 5 or 16 gives
        // 4 bytes, width 33 gives 8.
        const int maskRow = ((image.width() + 31) / 32) * 4;
        QByteArray body;
        QDataStream b(&body, QIODevice::WriteOnly);
        b.setByteOrder(QDataStream::LittleEndian);
        // The height in the header is doubled, as it counts the colour rows and the mask rows
        // stacked in one bitmap.
        b << quint32(40) << qint32(image.width()) << qint32(2 * image.height()) << quint16(1)
          << quint16(32) << quint32(0) << quint32(0) << qint32(0) << qint32(0) << quint32(0)
          << quint32(0);
        // Rows go bottom up, in the colours here and in the mask below.
        for (int y = image.height() - 1; y >= 0; --y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                b << quint32(alpha ? pixel : pixel & 0x00ffffff);
            }
        }
        // A set bit means a clear pixel, with the leftmost pixel in the highest bit: x = 9 sets
        // 0x40 in the row's second byte.
        for (int y = image.height() - 1; y >= 0; --y) {
            QByteArray row(maskRow, '\0');
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) == 0)
                    row[x / 8] = char(uchar(row[x / 8]) | (0x80 >> (x % 8)));
            }
            b.writeRawData(row.constData(), int(row.size()));
        }
        bodies.append(body);
    }
    // With two images the first body starts at 6 + 32 = 38. A 16-pixel body takes 40 + 1024 + 64 =
    // 1128 bytes, so the second starts at 1166.
    quint32 offset = quint32(6 + 16 * images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        // Width and height have one byte each, and 0 stands for 256, hence the remainder.
        out << quint8(images[i].width() % 256) << quint8(images[i].height() % 256) << quint8(0)
            << quint8(0) << quint16(1) << quint16(32) << quint32(bodies[i].size()) << offset;
        offset += quint32(bodies[i].size());
    }
    for (const QByteArray &body : bodies)
        out.writeRawData(body.constData(), int(body.size()));
    return bytes;
}

// Every third diagonal is clear and the rest opaque, so both alpha and mask matter. At size 48, x
// * 7 reaches 329, of which qRgba keeps the low 8 bits, 73.
QImage sample(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, (x + y) % 3 ? qRgba(x * 7, y * 5, 200, 255) : qRgba(0, 0, 0, 0));
    }
    return image;
}

// Gives the images in file order, stopping at the first that cannot be read; an unreadable file
// gives an empty list.
QList<QImage> readByToolkit(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QList<QImage> images;
    do {
        const QImage image = reader.read();
        if (image.isNull())
            break;
        images.append(image.convertToFormat(QImage::Format_ARGB32));
    } while (reader.jumpToNextImage());
    return images;
}

} // namespace

class IconFileTest : public QObject
{
    Q_OBJECT

private slots:
    void readsAsTheToolkitDoes_data();
    void readsAsTheToolkitDoes();
    void leavesOtherFilesToTheToolkit_data();
    void leavesOtherFilesToTheToolkit();
};

void IconFileTest::readsAsTheToolkitDoes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QFile course(QCoreApplication::applicationDirPath() +
                 QStringLiteral("/../share/miradole/content/tamil.ico"));
    QVERIFY(course.open(QIODevice::ReadOnly));
    QTest::newRow("the course's icon") << course.readAll();
    QTest::newRow("sizes 16 32 48") << iconBytes({sample(16), sample(32), sample(48)});
    QTest::newRow("odd width, mask rows padded") << iconBytes({sample(5)});
}

void IconFileTest::readsAsTheToolkitDoes()
{
    QFETCH(QByteArray, bytes);
    // Empty means the file was refused, so it is checked before anything is dereferenced. QImage's
    // comparison takes in the format too: read32Bit must give Format_ARGB32, as readByToolkit
    // does.
    const std::optional<QList<QImage>> images = IconFile::read32Bit(bytes);
    QVERIFY(images);
    const QList<QImage> expected = readByToolkit(bytes);
    // Equal counts keep at(i) in range below.
    QCOMPARE(images->size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QCOMPARE(images->at(i), expected.at(i));
}

void IconFileTest::leavesOtherFilesToTheToolkit_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Its first body is at 38 and its second at 1166, 5430 bytes in all; the rows below cut or
    // change copies of it.
    const QByteArray whole = iconBytes({sample(16), sample(32)});
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("directory only") << whole.left(6);
    QTest::newRow("cut in the directory") << whole.left(20);
    QTest::newRow("cut in the first image") << whole.left(200);
    QTest::newRow("cut in the last image") << whole.chopped(1);
    QByteArray noImages = whole;
    noImages[4] = 0;
    QTest::newRow("no images") << noImages;
    QByteArray cursor = whole;
    cursor[2] = 2;
    QTest::newRow("a cursor file") << cursor;
    QByteArray paletted = whole;
    // Reads the offset in the second directory entry, 1166; the bit count is 14 bytes into the
    // header found there.
    const auto secondImage = qFromLittleEndian<quint32>(whole.constData() + 6 + 16 + 12);
    paletted[secondImage + 14] = 8; // its header says 8 bits a pixel
    QTest::newRow("an image of 8 bits") << paletted;
    QByteArray farOffset = whole;
    // Changes the top byte of the first image's offset, from 38 to 0x7f000026, far past the end
    // yet still positive as a signed 32-bit number.
    farOffset[6 + 12 + 3] = char(0x7f);
    QTest::newRow("an image beyond the file") << farOffset;
    QTest::newRow("transparency in the mask only") << iconBytes({sample(16), sample(33)}, false);
    // The length 6 is given because the literal holds zero bytes, at the first of which QByteArray
    // would otherwise stop.
    QTest::newRow("a bitmap file") << QByteArray("BM\x36\x00\x00\x00", 6) + QByteArray(60, '\0');
}

void IconFileTest::leavesOtherFilesToTheToolkit()
{
    QFETCH(QByteArray, bytes);
    // Only an empty optional passes: one holding an empty list would count as an answer.
    QVERIFY(!IconFile::read32Bit(bytes));
}

QTEST_GUILESS_MAIN(IconFileTest)
#include "tst_iconfile.moc"
