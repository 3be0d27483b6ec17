// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The course's probe: starts the course as its program does, on a real display and
// a real audio server, and drives it like a learner. One measurement a run:
//   courseprobe windows <first>   each exercise window's first showing, from its
//                                 command; the windows in menu order from the
//                                 <first>th on
//   courseprobe memory menu|all   resident memory at the main menu, nothing opened
//                                 yet, or with every window open
//   courseprobe memory rounds     resident memory after each of eight rounds of
//                                 opening every window and closing them again
//   courseprobe memory sounds     resident memory at the main menu before and
//                                 after every recording has been played twice
//   courseprobe sound             a long session of the main menu's picture sound,
//                                 heard at the audio server's output
//   courseprobe files             every recording's first play and a repeat
//   courseprobe readaloud         the words of a sentence read aloud: each whole, and
//                                 the silence between them
//   courseprobe idle              the main menu at rest, then minimized
//   courseprobe teacher <kind>    the main menu's sound with a teacher's folder
//                                 that holds something odd
#include "audiotap.h"
#include "course/about.h"
#include "course/course.h"
#include "course/miradole.h"
#include "course/runningcourse.h"
#include "intermediate/mksent.h"
#include "monitor.h"
#include "openings.h"
#include "probe.h"
#include "shell/appearance.h"
#include "shell/audiooutput.h"
#include "shell/clickablelabel.h"
#include "shell/content.h"
#include "shell/fonts.h"
#include "shell/mediacommand.h"
#include "shell/sounds.h"
#include "shell/windows.h"
#include "soundsession.h"
#include "teacherfiles.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The course's start-up, step by step as its program takes it.
miradole *startCourse()
{
    QApplication::setApplicationName(QStringLiteral("miradole"));
    // The course of this display on the session bus, where there is one.
    (new RunningCourse(qApp))->claim(QDBusConnection::sessionBus(), RunningCourse::sessionName());
    Fonts::install();
    Appearance::install();
    MediaCommand::prepare();
    Form2 *title = Course::show<Form2>();
    Probe::waitUntilShown(title);
    Probe::click(title->Command1);
    miradole *menu = Windows::existing<miradole>();
    Probe::waitUntilShown(menu);
    // The learner reads the menu before choosing; the sound output goes to rest.
    Probe::pause(1000);
    return menu;
}

QAction *menuCommand(miradole *menu, const char *name)
{
    return menu->findChild<QAction *>(QLatin1String(name));
}

void measureWindows(int first)
{
    miradole *menu = startCourse();
    // Starting at a different window in each run makes each window sometimes the
    // first, which pays for what the first window of a run pays for. Each is timed
    // from its command, once its menu has been read and closed.
    for (const Probe::Opening &opening : Probe::openings(first)) {
        Probe::findCommand(menu, opening);
        const double ms = Probe::timeShowing([&] { return Probe::open(menu, opening); });
        Probe::report(QStringLiteral("window"), QLatin1String(opening.window), ms);
        Probe::pause(200);
    }
}

// Opens every window as a learner does.
void openEveryWindow(miradole *menu)
{
    for (const Probe::Opening &opening : Probe::openings()) {
        Probe::findCommand(menu, opening);
        Probe::waitUntilShown(Probe::open(menu, opening));
        Probe::pause(100);
    }
}

// A session's worth of work: every window opened and closed again, round after
// round; what the course holds after each round, once it has settled.
void measureRounds(miradole *menu)
{
    constexpr int rounds = 8;
    for (int round = 1; round <= rounds; ++round) {
        openEveryWindow(menu);
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window != menu && window->isVisible())
                window->close();
        }
        Probe::pause(1000);
        Probe::report(QStringLiteral("memory"), QStringLiteral("round") + QString::number(round),
                      Probe::resident().total);
    }
}

QStringList recordings()
{
    return QDir(Content::root()).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
}

// A session's worth of listening at the main menu: every recording played twice,
// each cut short by the next as a learner clicking on may do.
void measureSounds()
{
    // Listed first: the listing's own cost (its name filter brings in the regular
    // expression library) is the probe's, not the course's.
    const QStringList files = recordings();
    Probe::reportResident(QStringLiteral("before"));
    for (int round = 0; round < 2; ++round) {
        for (const QString &file : files) {
            PlaySoundCommand(playCommand(file));
            Probe::pause(30);
        }
    }
    Probe::pause(1000);
    Probe::reportResident(QStringLiteral("after"));
}

// Resident memory at the main menu, nothing opened yet, or with every window open.
void measureMemory(const QString &where)
{
    miradole *menu = startCourse();
    if (where == QLatin1String("rounds"))
        return measureRounds(menu);
    if (where == QLatin1String("sounds"))
        return measureSounds();
    if (where != QLatin1String("menu"))
        openEveryWindow(menu);
    Probe::pause(1000);
    Probe::reportResident(QStringLiteral("course"));
}

void measureSound()
{
    measureSoundSession(startCourse());
}

void measureFiles()
{
    startCourse();
    // Each file played the first time, then again at once, in the same state of
    // the output: both replace a sound that is still playing.
    PlaySoundCommand(playCommand(QStringLiteral("ding.wav")));
    for (const QString &file : recordings()) {
        const QString command = playCommand(file);
        Probe::report(QStringLiteral("file-first"), file,
                      Probe::timeToSound([&] { PlaySoundCommand(command); }));
        Probe::pause(60);
        Probe::report(QStringLiteral("file-repeat"), file,
                      Probe::timeToSound([&] { PlaySoundCommand(command); }));
        Probe::pause(60);
    }
}

// Records the sink's monitor while the action runs.
Samples recordWhile(const std::function<void()> &action, int rate)
{
    const Monitor monitor(rate);
    Probe::pause(500);
    action();
    Probe::pause(500);
    return monitor.samples();
}

// Finds the words one after another on the recording, each whole or not, and
// reports the silence between one word's end and the next one's start, and the
// quiet heard between the last audible sample of one and the first of the next.
void reportWords(const Samples &recording, const std::vector<Samples> &words, int rate, int reading)
{
    const auto ms = [rate](std::int64_t samples) { return double(samples) * 1000 / rate; };
    std::int64_t at = 0;
    std::int64_t previousEnd = -1;
    std::int64_t previousLastLoud = -1;
    for (std::size_t index = 0; index < words.size(); ++index) {
        const Samples &file = words[index];
        const HeardSound word = hear(recording, at, std::int64_t(recording.size()), file, rate);
        const QString name = QStringLiteral("%1-%2").arg(reading).arg(index + 1);
        if (!word.found) {
            Probe::report(QStringLiteral("readaloud-missing"), name, 1);
            return;
        }
        Probe::report(QStringLiteral("readaloud-word-gaps"), name, word.gaps + word.jumps);
        Probe::report(QStringLiteral("readaloud-word-missing-ms"), name,
                      word.missingMs + word.unheardStartMs);
        Probe::report(QStringLiteral("readaloud-word-stretch-ms"), name, word.stretchMs);
        if (previousEnd >= 0) {
            Probe::report(QStringLiteral("readaloud-gap"), name, ms(word.start - previousEnd));
            Probe::report(QStringLiteral("readaloud-quiet"), name,
                          ms(word.firstLoud - previousLastLoud));
        }
        const auto shift = std::int64_t(word.stretchMs * rate / 1000);
        previousEnd = word.start + std::int64_t(file.size()) + shift;
        const auto lastLoud = std::find_if(file.rbegin(), file.rend(), [](std::int16_t sample) {
            return std::abs(sample) > audible;
        });
        previousLastLoud = word.start + (file.rend() - lastLoud) - 1 + shift;
        at = word.firstLoud + 1;
    }
}

void measureReadAloud()
{
    miradole *menu = startCourse();
    menuCommand(menu, "makes")->trigger();
    auto *sentences = Windows::existing<mks>();
    Probe::waitUntilShown(sentences);

    // "naan nallaa irukkeen", built with its word buttons, then checked and read aloud.
    if (!AudioOutput::instance().available())
        return;
    const int rate = AudioOutput::instance().format().sampleRate();
    std::vector<Samples> words;
    for (const char *word : {"naan", "nallaa", "irukkeen"})
        words.push_back(
            contentSamples(QStringLiteral("c:\\tamildir\\%1.wav").arg(QLatin1String(word)), rate));
    for (QPushButton *button : {sentences->Command2, sentences->Command4, sentences->Command8}) {
        Probe::click(button);
        Probe::pause(1000);
    }
    for (int reading = 0; reading < 3; ++reading) {
        reportWords(recordWhile([&] { Probe::click(sentences->Command10); }, rate), words, rate,
                    reading + 1);
        Probe::pause(300);
    }
}

void measureIdle()
{
    miradole *menu = startCourse();
    const Probe::Quiet resting = Probe::measureQuiet(10000);
    Probe::report(QStringLiteral("idle-cpu-ms"), QStringLiteral("course"), resting.processorMs);
    Probe::report(QStringLiteral("idle-wakeups"), QStringLiteral("course"), resting.wakeUps);

    menu->showMinimized();
    Probe::pause(500);
    const int minimizedMs = 5000;
    const Probe::Quiet minimized = Probe::measureQuiet(minimizedMs);
    Probe::report(QStringLiteral("minimized-animating"), QStringLiteral("course"),
                  menu->animating() ? 1 : 0);
    Probe::report(QStringLiteral("minimized-cpu-percent"), QStringLiteral("course"),
                  minimized.processorMs * 100 / minimizedMs);
    Probe::report(QStringLiteral("minimized-wakeups"), QStringLiteral("course"),
                  minimized.wakeUps * 1000.0 / minimizedMs);
    Probe::report(QStringLiteral("minimized-thread-wakeups"), QStringLiteral("course"),
                  minimized.threadWakeUps * 1000.0 / minimizedMs);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    if (mode == QLatin1String("windows"))
        measureWindows(argc > 2 ? std::atoi(argv[2]) : 0);
    else if (mode == QLatin1String("memory"))
        measureMemory(argc > 2 ? QString::fromLatin1(argv[2]) : QStringLiteral("all"));
    else if (mode == QLatin1String("sound"))
        measureSound();
    else if (mode == QLatin1String("files"))
        measureFiles();
    else if (mode == QLatin1String("readaloud"))
        measureReadAloud();
    else if (mode == QLatin1String("idle"))
        measureIdle();
    else if (mode == QLatin1String("teacher") && argc > 2) {
        TeacherFiles::prepare(QString::fromLatin1(argv[2]));
        TeacherFiles::measure(QString::fromLatin1(argv[2]), &startCourse);
    } else {
        std::fprintf(stderr,
                     "usage: courseprobe windows <first>|memory|sound|files|readaloud|idle\n");
        return 2;
    }
    Windows::closeAll();
    return 0;
}
