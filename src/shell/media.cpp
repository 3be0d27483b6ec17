#include "media.h"

#include "content.h"
#include "mediacommand.h"
#include "mediarecorder.h"
#include "windows.h"

#include <QApplication>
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
    const QString text =
        QStringLiteral("The course cannot show the picture %1 (%2).\n\n"
                       "Restore this file in the course's content folder, or reinstall the "
                       "course, then start it again.")
            .arg(path, why);
    std::fprintf(stderr, "miradole: picture %s: %s\n", qUtf8Printable(path), qUtf8Printable(why));
    if (MediaRecorder *recorder = MediaRecorder::active()) {
        record(*recorder, recorder->fatalErrors, QStringLiteral("fatal"), path);
        recorder->exitStatus = EXIT_FAILURE;
        return;
    }
    QMessageBox box(QMessageBox::Critical, courseTitle, text, QMessageBox::Ok);
    box.exec();
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

// Every image of a content picture file; a failure ends the program.
QList<QImage> readImages(const QString &path)
{
    const Content::Resolved file = Content::resolve(path);
    if (!file.ok()) {
        failOnPicture(path, file.error);
        return {};
    }
    QImageReader reader(file.filePath);
    QList<QImage> images;
    do {
        QImage image = reader.read();
        if (image.isNull())
            break;
        images.append(std::move(image));
    } while (reader.jumpToNextImage());
    if (images.isEmpty())
        failOnPicture(path, reader.errorString());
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
    return images.isEmpty() ? QPixmap() : QPixmap::fromImage(images.first());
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
