#include "picturefiles.h"

#include "iconfile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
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

// What identifies a file's content without reading it.
struct Stamp
{
    QDateTime modified;
    qint64 size = -1;
    bool operator==(const Stamp &) const = default;
};

Stamp stampOf(const QString &filePath)
{
    const QFileInfo file(filePath);
    return {file.lastModified(), file.size()};
}

struct Stored
{
    Stamp stamp;
    QList<QImage> images;
};

QHash<QString, Stored> &storedPictures()
{
    static QHash<QString, Stored> pictures;
    return pictures;
}

// An icon is small and every window shows the same one, so it stays once read. A
// picture stays only until the load that shows it takes it.
bool keptOnceRead(const QString &filePath)
{
    return filePath.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive);
}

Read readAndStore(const QString &filePath)
{
    // Stamped before reading: a file changed while it is read is read again.
    const Stamp stamp = stampOf(filePath);
    Read picture = decode(filePath);
    if (picture.images.isEmpty())
        storedPictures().remove(filePath);
    else
        storedPictures().insert(filePath, {stamp, picture.images});
    return picture;
}

} // namespace

Read read(const QString &filePath)
{
    QHash<QString, Stored> &stored = storedPictures();
    const bool kept = keptOnceRead(filePath);
    if (const auto found = stored.constFind(filePath); found != stored.constEnd()) {
        const Stored picture = *found;
        if (!kept)
            stored.erase(found);
        if (picture.stamp == stampOf(filePath))
            return {picture.images, {}};
    }
    return kept ? readAndStore(filePath) : decode(filePath);
}

void readAhead(const QString &filePath)
{
    readAndStore(filePath);
}

} // namespace PictureFiles
