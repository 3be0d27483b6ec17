// The baseline's probe: the plain Qt program's window, driven as the course's
// probe drives the course. One measurement a run:
//   plainprobe <wave file> memory   resident memory after the window and one sound
//   plainprobe <wave file> sound    processor time per second of sound, clicks on
//                                   its button with pauses between them
//   plainprobe <wave file> idle     the window at rest
#include "plainwindow.h"
#include "probe.h"

#include <QApplication>
#include <QPushButton>
#include <cstdio>

namespace {

constexpr int soundMs = 1500;
constexpr int restMs = 1000;
constexpr int soundClicks = 8;

PlainWindow *start(PlainWindow &window)
{
    window.show();
    Probe::waitUntilShown(&window);
    Probe::pause(1000);
    return &window;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: plainprobe <wave file> memory|sound|idle\n");
        return 2;
    }
    PlainWindow window(QString::fromLocal8Bit(argv[1]));
    const QString mode = QString::fromLatin1(argv[2]);
    start(window);
    if (mode == QLatin1String("memory")) {
        Probe::click(window.playButton);
        Probe::pause(soundMs + restMs);
        Probe::reportResident(QStringLiteral("plain"));
    } else if (mode == QLatin1String("sound")) {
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
