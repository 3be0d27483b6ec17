// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "course/course.h"
#include "course/runningcourse.h"
#include "shell/appearance.h"
#include "shell/commandline.h"
#include "shell/fonts.h"
#include "shell/mediacommand.h"
#include "shell/windows.h"

#include <QApplication>
#include <QDBusConnection>

int main(int argc, char *argv[])
{
    constexpr CommandLine::Program course{
        "miradole",
        "A multimedia course for English-speaking learners of Tamil: opens its title window."};
    if (const std::optional<int> status = CommandLine::handle(course, argc, argv))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("miradole"));
    // Lets the desktop match the windows to the course's menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.miradole.miradole"));
    RunningCourse running;
    if (const QString name = RunningCourse::sessionName();
        !name.isEmpty() && !running.claim(QDBusConnection::sessionBus(), name))
        return 0; // the course already running has come to the front
    Fonts::install();
    Appearance::install();
    MediaCommand::prepare();

    Course::start();
    const int status = QApplication::exec();
    Windows::closeAll();
    return status;
}
