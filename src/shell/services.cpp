// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "services.h"

#include "content.h"
#include "mediacommand.h"
#include "windows.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <utility>

namespace {

const QString courseTitle = QStringLiteral("MIRADOLE");

Services *inForce = nullptr;

} // namespace

Services &Services::current()
{
    static Services course;
    return inForce ? *inForce : course;
}

void Services::install()
{
    previous = inForce;
    inForce = this;
    installed = true;
}

Services::~Services()
{
    if (installed)
        inForce = previous;
}

void Services::playSound(const QString &command)
{
    MediaCommand::execute(command);
}

void Services::playWaveAndWait(const QString &contentPath)
{
    MediaCommand::playAndWait(contentPath);
}

void Services::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, courseTitle, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void Services::pictureFailed(const QString &contentPath, const QString &why)
{
    // The learner is told once why the course ends: a picture that fails while the
    // first message is open, or after it, is part of the same end. On the offscreen
    // platform nobody could see or answer the message; the line on standard error,
    // written by the caller, says it all there.
    const bool told = std::exchange(ending, true);
    if (!told && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        const QString fileName = contentPath.section(QLatin1Char('\\'), -1);
        const QString text =
            QStringLiteral("The course cannot show its picture %1 (%2).\n\n"
                           "The file belongs in the course's content folder, %3. Reinstall the "
                           "course, or put the file back in that folder, then start the course "
                           "again.")
                .arg(fileName, why, QDir::toNativeSeparators(Content::root()));
        QMessageBox box(QMessageBox::Critical, courseTitle, text, QMessageBox::Ok);
        box.exec();
    }
    endProgram(EXIT_FAILURE);
}

void Services::endProgram(int status)
{
    ending = true;
    Windows::closeAll();
    // Queued, so that it also ends a loop that has not started yet (a picture that
    // fails as the first window loads), and the caller returns first.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [status] { QCoreApplication::exit(status); },
        Qt::QueuedConnection);
}
