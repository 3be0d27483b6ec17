#include "media.h"

#include "content.h"
#include "mediacommand.h"
#include "mediarecorder.h"
#include "picturefiles.h"
#include "windows.h"

#include <QApplication>
#include <QDir>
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

// Every image of a content picture file; a failure ends the program. A teacher's
// picture that cannot be read gives way to the installed one.
QList<QImage> readImages(const QString &path)
{
    Content::Resolved file = Content::resolve(path);
    if (file.fromTeacher) {
        PictureFiles::Read picture =
            file.ok() ? PictureFiles::read(file.filePath) : PictureFiles::Read{};
        if (!picture.images.isEmpty())
            return picture.images;
        std::fprintf(stderr,
                     "miradole: picture %s: the teacher's picture in %s cannot be shown (%s); "
                     "showing the installed one instead\n",
                     qUtf8Printable(path), qUtf8Printable(Content::teacherRoot()),
                     qUtf8Printable(file.ok() ? picture.error : file.error));
        file = Content::resolveInstalled(path);
    }
    if (!file.ok()) {
        failOnPicture(path, file.error);
        return {};
    }
    PictureFiles::Read picture = PictureFiles::read(file.filePath);
    if (picture.images.isEmpty())
        failOnPicture(path, picture.error);
    return picture.images;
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

void ReadContentPictureAhead(const QString &path)
{
    const Content::Resolved file = Content::resolve(path);
    if (file.ok())
        PictureFiles::readAhead(file.filePath);
}

QIcon LoadContentIcon(const QString &path)
{
    QIcon icon;
    if (path.isEmpty())
        return icon;
    // Kept as read: the window system takes an icon's images unpremultiplied, as
    // the file has them, so converting them here would only be undone there.
    for (const QImage &image : readImages(path))
        icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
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
