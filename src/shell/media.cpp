#include "media.h"

#include "content.h"
#include "iconfile.h"
#include "mediacommand.h"
#include "mediarecorder.h"
#include "windows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <cstdio>
#include <cstdlib>

namespace {

const QString courseTitle = QStringLiteral("MIRADOLE");

void record(MediaRecorder &recorder, QStringList &list, const QString &kind, const QString &text)
{
    list.append(text);
    recorder.log.append(kind + QStringLiteral(": ") + text);
}

// A picture the course cannot do without is missing or broken: say which and what
// to do, then end, since the window that needs it cannot be shown.
void failOnPicture(const QString &path, const QString &why)
{
    const QString fileName = path.section(QLatin1Char('\\'), -1);
    const QString text =
        QStringLiteral("The course cannot show its picture %1 (%2).\n\n"
                       "The file belongs in the course's content folder, %3. Reinstall the "
                       "course, or put the file back in that folder, then start the course "
                       "again.")
            .arg(fileName, why, QDir::toNativeSeparators(Content::root()));
    std::fprintf(stderr, "miradole: picture %s: %s\n", qUtf8Printable(path), qUtf8Printable(why));
    if (MediaRecorder *recorder = MediaRecorder::active()) {
        record(*recorder, recorder->fatalErrors, QStringLiteral("fatal"), path);
        recorder->exitStatus = EXIT_FAILURE;
        return;
    }
    // On the offscreen platform nobody could see or answer the message; the line on
    // standard error says it all there.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        QMessageBox box(QMessageBox::Critical, courseTitle, text, QMessageBox::Ok);
        box.exec();
    }
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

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
    const auto *b = reinterpret_cast<const uchar *>(head.constData()) + 2;
    const quint32 declared =
        quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
    return declared != 0 && declared > file.size();
}

// Every image of a content picture file; a failure ends the program.
QList<QImage> readImages(const QString &path)
{
    const Content::Resolved file = Content::resolve(path);
    if (!file.ok()) {
        failOnPicture(path, file.error);
        return {};
    }
    if (bitmapCutShort(file.filePath)) {
        failOnPicture(path, QStringLiteral("the file is cut short"));
        return {};
    }
    if (file.filePath.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive)) {
        QFile icon(file.filePath);
        if (icon.open(QIODevice::ReadOnly)) {
            if (std::optional<QList<QImage>> images = IconFile::read32Bit(icon.readAll()))
                return *images;
        }
    }
    QImageReader reader(file.filePath);
    QList<QImage> images;
    do {
        QImage image = reader.read();
        if (image.isNull())
            break;
        images.append(std::move(image));
    } while (reader.jumpToNextImage());
    // An icon whose later images are missing is damaged, even if the first ones read.
    if (images.isEmpty() || images.size() < reader.imageCount()) {
        failOnPicture(path, reader.errorString());
        return {};
    }
    return images;
}

} // namespace

void PlaySoundCommand(const QString &command)
{
    if (MediaRecorder *recorder = MediaRecorder::active()) {
        record(*recorder, recorder->soundCommands, QStringLiteral("play"), command);
        if (!recorder->passSoundsThrough)
            return;
    }
    MediaCommand::execute(command);
}

void PlayWaveAndWait(const QString &path)
{
    if (MediaRecorder *recorder = MediaRecorder::active()) {
        record(*recorder, recorder->waitedWaves, QStringLiteral("wait"), path);
        if (!recorder->passSoundsThrough)
            return;
    }
    MediaCommand::playAndWait(path);
}

QPixmap LoadContentPicture(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QList<QImage> images = readImages(path);
    if (images.isEmpty())
        return {};
    // A picture box shows an icon at the standard icon size; of an icon's images the
    // one nearest that size on this screen is the sharpest.
    constexpr int iconSize = 32;
    const qreal ratio = qApp->devicePixelRatio();
    const QImage *best = &images.first();
    for (const QImage &image : images) {
        if (qAbs(image.width() - iconSize * ratio) < qAbs(best->width() - iconSize * ratio))
            best = &image;
    }
    QPixmap picture = QPixmap::fromImage(*best);
    if (images.size() > 1)
        picture.setDevicePixelRatio(qMax(1.0, qreal(best->width()) / iconSize));
    return picture;
}

QIcon LoadContentIcon(const QString &path)
{
    QIcon icon;
    if (path.isEmpty())
        return icon;
    for (const QImage &image : readImages(path))
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

void MakeReadOnly(QPlainTextEdit *box)
{
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void MakeReadOnly(QLineEdit *box)
{
    box->setReadOnly(true);
}

void ShowMessage(const QString &text)
{
    if (MediaRecorder *recorder = MediaRecorder::active()) {
        record(*recorder, recorder->messages, QStringLiteral("message"), text);
        if (recorder->onMessage)
            recorder->onMessage(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, courseTitle, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void EndProgram()
{
    Windows::closeAll();
    if (MediaRecorder *recorder = MediaRecorder::active()) {
        recorder->exitStatus = 0;
        recorder->log.append(QStringLiteral("end: 0"));
        return;
    }
    QCoreApplication::exit(0);
}
