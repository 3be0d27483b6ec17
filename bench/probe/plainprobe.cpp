// The baseline's probe: the plain Qt program's window, driven as the course's
// probe drives the course. One measurement a run:
//   plainprobe <wave file> sound    processor time per second of sound, clicks on
//                                   its button with pauses between them
//   plainprobe <wave file> idle     the window at rest
//   plainprobe <wave file> reference <width>x<height>...
//                                   resident memory of empty windows of these sizes
//                                   (the first with a menu bar), after one sound
#include "plainsound.h"
#include "plainwindow.h"
#include "probe.h"
#include "referencewindows.h"

#include <QApplication>
#include <QPushButton>
#include <cstdio>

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

QList<QSize> sizes(const QStringList &arguments)
{
    QList<QSize> result;
    for (const QString &argument : arguments) {
        const QStringList sides = argument.split(QLatin1Char('x'));
        if (sides.size() == 2)
            result.append(QSize(sides[0].toInt(), sides[1].toInt()));
    }
    return result;
}

// The sound is played as the course opens its audio output, at start-up, and has
// ended before the windows are counted, as the course's has.
void measureReference(const QString &wavePath, const QList<QSize> &sizes)
{
    PlainSound sound;
    sound.play(wavePath);
    ReferenceWindows reference(sizes);
    for (const std::unique_ptr<QWidget> &window : reference.windows) {
        window->show();
        Probe::waitUntilShown(window.get());
        Probe::pause(100);
    }
    while (sound.playing())
        Probe::pause(100);
    Probe::pause(restMs);
    Probe::reportResident(QStringLiteral("reference"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: plainprobe <wave file> sound|idle|reference <WxH>...\n");
        return 2;
    }
    const QString wavePath = QString::fromLocal8Bit(argv[1]);
    const QString mode = QString::fromLatin1(argv[2]);
    if (mode == QLatin1String("reference")) {
        measureReference(wavePath, sizes(app.arguments().mid(3)));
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
