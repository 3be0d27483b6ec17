// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recorder/recorderwindow.h"
#include "recorder/recordings.h"
#include "shell/commandline.h"
#include "shell/fonts.h"
#include "shell/mediacommand.h"

#include <QApplication>
#include <cstdio>

// Runs the recorder as a program of its own, in a strict order: the command line, then the
// application, then fonts and sound, then the window, which picks its fonts while it is being
// built.
int main(int argc, char *argv[])
{
    constexpr CommandLine::Program recorder{
        "miradole-recorder",
        "Records a teacher's voice for the Miradole Tamil course: opens its list of recordings."};
    // A status here means the command line has been dealt with, so the program ends before
    // QApplication needs a display.
    if (const std::optional<int> status = CommandLine::handle(recorder, argc, argv))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("miradole-recorder"));
    // Lets the desktop match the window to the recorder's menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.miradole.recorder"));
    Fonts::install();
    MediaCommand::prepare();

    // Without the list there would be no row to record for, so the program ends with status 1.
    if (courseRecordings().isEmpty()) {
        std::fprintf(stderr, "miradole-recorder: the list of the course's recordings built into "
                             "the program cannot be read\n");
        return 1;
    }
    RecorderWindow window;
    window.show();
    return QApplication::exec();
}
