// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The baseline's probe: the plain Qt programs, driven as the course's probe drives
// the course. One measurement a run:
//   plainprobe <wave file> sound    processor time per second of sound, clicks on
//                                   the baseline's button with pauses between them
//   plainprobe <wave file> idle     the baseline's window at rest
//   plainprobe <wave file> windows <first>
//                                   each of the reference's windows shown the first
//                                   time, from its command, in the course's order
//   plainprobe <wave file> reference menu|all
//                                   resident memory of the reference at its main
//                                   menu, or with every window open, after its sound
// The reference takes its pictures from the wave file's folder, the content folder.
#include "openings.h"
#include "plainwindow.h"
#include "probe.h"
#include "referencecourse.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int soundMs = 1500;
constexpr int restMs = 1000;
constexpr int soundClicks = 8;

void start(QWidget &window)
{
    window.show();
    Probe::waitUntilShown(&window);
    Probe::pause(1000);
}

// The reference started as the course's probe starts the course: the title window,
// its "Continue", and the main menu read for a second.
ReferenceMenu *startReference(const ReferenceCourse &reference)
{
    Probe::waitUntilShown(reference.title());
    Probe::click(reference.title()->findChild<QPushButton *>());
    Probe::waitUntilShown(reference.menu());
    Probe::pause(1000);
    return reference.menu();
}

void measureWindows(const QString &content, int first)
{
    ReferenceCourse reference(content);
    ReferenceMenu *menu = startReference(reference);
    for (const Probe::Opening &opening : Probe::openings(first)) {
        Probe::findCommand(menu, opening);
        const double ms = Probe::timeShowing([&] { return Probe::open(menu, opening); });
        Probe::report(QStringLiteral("window"), QLatin1String(opening.window), ms);
        Probe::pause(200);
    }
}

// Measured once the reference's sound has ended, as the course's output has gone to
// rest when it is measured.
void measureReference(const QString &content, const QString &where)
{
    ReferenceCourse reference(content);
    ReferenceMenu *menu = startReference(reference);
    if (where != QLatin1String("menu")) {
        for (const Probe::Opening &opening : Probe::openings()) {
            Probe::findCommand(menu, opening);
            Probe::waitUntilShown(Probe::open(menu, opening));
            Probe::pause(100);
        }
    }
    while (reference.soundPlaying())
        Probe::pause(100);
    Probe::pause(restMs);
    Probe::reportResident(QStringLiteral("reference"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(
            stderr,
            "usage: plainprobe <wave file> sound|idle|windows <first>|reference menu|all\n");
        return 2;
    }
    const QString wavePath = QString::fromLocal8Bit(argv[1]);
    const QString content = QFileInfo(wavePath).absolutePath();
    const QString mode = QString::fromLatin1(argv[2]);
    if (mode == QLatin1String("windows")) {
        measureWindows(content, argc > 3 ? std::atoi(argv[3]) : 0);
        return 0;
    }
    if (mode == QLatin1String("reference")) {
        measureReference(content, argc > 3 ? QString::fromLatin1(argv[3]) : QStringLiteral("all"));
        return 0;
    }
    PlainWindow window(wavePath);
    start(window);
    if (mode == QLatin1String("sound")) {
        // As the course's probe measures it: from the click to 200 ms after the
        // sound's length, all threads.
        for (int click = 0; click < soundClicks; ++click) {
            const std::int64_t before = Probe::processorTime();
            Probe::click(window.playButton);
            Probe::pause(soundMs + 200);
            Probe::report(QStringLiteral("cpu-ms-per-s"), QString::number(click + 1),
                          Probe::milliseconds(Probe::processorTime() - before) * 1000 / soundMs);
            Probe::pause(Probe::pauseAfterSound(click));
        }
    } else if (mode == QLatin1String("idle")) {
        const Probe::Quiet resting = Probe::measureQuiet(10000);
        Probe::report(QStringLiteral("idle-cpu-ms"), QStringLiteral("plain"), resting.processorMs);
        Probe::report(QStringLiteral("idle-wakeups"), QStringLiteral("plain"), resting.wakeUps);
    }
    return 0;
}
