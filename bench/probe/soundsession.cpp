// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundsession.h"

#include "audiotap.h"
#include "course/miradole.h"
#include "monitor.h"
#include "probe.h"
#include "shell/audiooutput.h"
#include "shell/clickablelabel.h"
#include "shell/content.h"
#include "shell/messages.h"
#include "shell/soundconverter.h"
#include "shell/wavedata.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

const QString picturePath = QStringLiteral("c:\\tamildir\\happy2.wav");

constexpr int sessionSounds = 32; // then one more replaces the last one
constexpr int paplayRuns = 4;     // before the session, and as many after
constexpr int stallMs = 200;
constexpr int stallAfterMs = 300; // into the sound
constexpr int replaceAfterMs = 600;

// What happens to the interface while a sound plays.
enum class Stall { None, Busy, Message, Replaced, Replacing };

Stall stallOf(int sound)
{
    if (sound == sessionSounds - 1)
        return Stall::Replaced;
    if (sound == sessionSounds)
        return Stall::Replacing;
    if (sound % 6 == 2 && sound > 2)
        return Stall::Busy;
    if (sound % 6 == 5)
        return Stall::Message;
    return Stall::None;
}

// The interface thread held up, as by a long repaint or a slow machine.
void stallInterface()
{
    QTimer::singleShot(stallAfterMs, Qt::PreciseTimer,
                       [] { std::this_thread::sleep_for(std::chrono::milliseconds(stallMs)); });
}

// A message of the course's own opening while the sound plays, closed again by a
// timer as a learner would click OK.
void openMessage()
{
    QTimer::singleShot(stallAfterMs, Qt::PreciseTimer, [] {
        QTimer::singleShot(2 * stallMs, Qt::PreciseTimer, [] {
            if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                box->done(QDialog::Accepted);
        });
        ShowMessage(QStringLiteral("Try again"));
    });
}

struct Click
{
    std::int64_t time = 0;
    Stall stall = Stall::None;
    double processorMs = -1; // over the sound and 200 ms after, where nothing stalled
};

QString nameOf(int index)
{
    return QString::number(index + 1);
}

// From an event to the first audible sample of its sound, and how surely the
// sample is placed. Where the sound's start is not heard as the file has it, the
// first audible sample may come before where the file's would be; where a sound
// still played at the event (the last 10 ms), only the file's own tells the new one.
void reportLatency(const Monitor &monitor, const Samples &recording, const QString &side,
                   const QString &name, const HeardSound &sound, std::int64_t since)
{
    const std::int64_t from = monitor.sampleAt(since);
    const bool playing = lastSound(recording, from - monitor.rate() / 100, from) >= 0;
    const std::int64_t audible = playing ? -1 : firstAudible(recording, from, sound.firstLoud);
    const Monitor::Placement heard = monitor.place(audible >= 0 ? audible : sound.firstLoud);
    Probe::report(side + QStringLiteral("-latency-ms"), name,
                  Probe::milliseconds(heard.time - since));
    Probe::report(side + QStringLiteral("-placing-spread-ms"), name, heard.spreadMs);
    Probe::report(side + QStringLiteral("-placing-by-arrival-ms"), name, heard.byArrivalMs);
}

// The sound of one click, heard up to the next click (or the given end).
void reportSound(const Monitor &monitor, const Samples &recording, const Samples &file,
                 const std::vector<Click> &clicks, std::size_t index, std::int64_t end)
{
    const Click &click = clicks[index];
    const std::int64_t from = monitor.sampleAt(click.time);
    const std::int64_t to =
        monitor.sampleAt(index + 1 < clicks.size() ? clicks[index + 1].time : end);
    const HeardSound sound = hear(recording, from, to, file, monitor.rate());
    const QString name = nameOf(int(index));
    Probe::report(QStringLiteral("heard-stall"), name, int(click.stall));
    if (!sound.found) {
        Probe::report(QStringLiteral("heard-missing-sound"), name, 1);
        return;
    }
    reportLatency(monitor, recording, QStringLiteral("heard"), name, sound, click.time);
    Probe::report(QStringLiteral("heard-gaps"), name, sound.gaps);
    Probe::report(QStringLiteral("heard-gap-ms"), name, sound.gapMs);
    Probe::report(QStringLiteral("heard-jumps"), name, sound.jumps);
    Probe::report(QStringLiteral("heard-lost-ms"), name, sound.lostMs);
    Probe::report(QStringLiteral("heard-repeated-ms"), name, sound.repeatedMs);
    Probe::report(QStringLiteral("heard-missing-ms"), name, sound.missingMs);
    Probe::report(QStringLiteral("heard-unheard-start-ms"), name, sound.unheardStartMs);
    if (click.stall != Stall::Replaced)
        Probe::report(QStringLiteral("heard-stretch-ms"), name, sound.stretchMs);
    if (click.processorMs >= 0)
        Probe::report(QStringLiteral("heard-cpu-ms-per-s"), name,
                      click.processorMs * 1000 / (double(file.size()) * 1000 / monitor.rate()));
    if (click.stall == Stall::Replacing) {
        // What of the old sound is heard after the click: up to its last sample
        // before the new one starts.
        const std::int64_t old = lastSound(recording, from, sound.start);
        Probe::report(QStringLiteral("replaced-heard-after-ms"), name,
                      old < 0 ? 0 : Probe::milliseconds(monitor.timeOf(old + 1) - click.time));
    }
}

// A fresh player process for the same file: from its start to its first audible sample.
std::vector<std::int64_t> runPaplay(const QString &file)
{
    std::vector<std::int64_t> starts;
    for (int run = 0; run < paplayRuns; ++run) {
        QProcess player;
        starts.push_back(AudioTap::now());
        player.start(QStringLiteral("paplay"), {file});
        while (player.state() != QProcess::NotRunning)
            Probe::pause(20);
        Probe::pause(Probe::pauseAfterSound(run));
    }
    return starts;
}

void reportPaplay(const Monitor &monitor, const Samples &recording, const Samples &file,
                  const std::vector<std::int64_t> &starts, std::int64_t end, int first)
{
    for (std::size_t run = 0; run < starts.size(); ++run) {
        const std::int64_t from = monitor.sampleAt(starts[run]);
        const std::int64_t to = monitor.sampleAt(run + 1 < starts.size() ? starts[run + 1] : end);
        const HeardSound sound = hear(recording, from, to, file, monitor.rate());
        const QString name = QString::number(first + int(run) + 1);
        if (!sound.found) {
            Probe::report(QStringLiteral("paplay-missing-sound"), name, 1);
            continue;
        }
        reportLatency(monitor, recording, QStringLiteral("paplay"), name, sound, starts[run]);
        Probe::report(QStringLiteral("paplay-unheard-start-ms"), name, sound.unheardStartMs);
    }
}

// The file's samples as the course plays them, as a wave file of the sink's rate:
// the server takes them as they are, as it takes the course's.
void writeWave(const QString &path, const Samples &samples, int rate)
{
    QByteArray wave;
    const auto add = [&wave](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wave.append(char(value >> (8 * i)));
    };
    const auto size = quint32(samples.size() * 2);
    wave.append("RIFF");
    add(36 + size, 4);
    wave.append("WAVEfmt ");
    add(16, 4);
    add(1, 2); // integer samples
    add(1, 2); // mono
    add(quint32(rate), 4);
    add(quint32(rate) * 2, 4);
    add(2, 2);
    add(16, 2);
    wave.append("data");
    add(size, 4);
    wave.append(reinterpret_cast<const char *>(samples.data()), qsizetype(size));
    QFile out(path);
    if (out.open(QIODevice::WriteOnly))
        out.write(wave);
}

} // namespace

Samples contentSamples(const QString &contentPath, int rate)
{
    const QByteArray pcm = toPcm16(decodeWave(Content::resolve(contentPath).filePath), rate, 1);
    const auto *begin = reinterpret_cast<const std::int16_t *>(pcm.constData());
    return Samples(begin, begin + pcm.size() / 2);
}

void measureSoundSession(miradole *menu)
{
    if (!AudioOutput::instance().available())
        return;
    const int rate = AudioOutput::instance().format().sampleRate();
    const Samples file = contentSamples(picturePath, rate);
    const int soundMs = int(file.size() * 1000 / rate);
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("happy2.wav"));
    writeWave(path, file, rate);
    Monitor monitor(rate);
    if (!monitor.recording()) {
        std::fprintf(stderr, "courseprobe: the sink's monitor cannot be recorded\n");
        return;
    }
    Probe::pause(500);

    const std::vector<std::int64_t> before = runPaplay(path);
    std::vector<Click> clicks;
    for (int sound = 0; sound <= sessionSounds; ++sound) {
        Click click{AudioTap::now(), stallOf(sound)};
        const std::int64_t processor = Probe::processorTime() - monitor.threadProcessorTime();
        Probe::click(menu->Picture1);
        if (click.stall == Stall::Busy)
            stallInterface();
        if (click.stall == Stall::Message)
            openMessage();
        if (click.stall == Stall::Replaced) {
            Probe::pause(replaceAfterMs);
            clicks.push_back(click);
            continue;
        }
        Probe::pause(soundMs + 200);
        if (click.stall == Stall::None)
            click.processorMs = Probe::milliseconds(Probe::processorTime() -
                                                    monitor.threadProcessorTime() - processor);
        clicks.push_back(click);
        Probe::pause(Probe::pauseAfterSound(sound));
    }
    const std::vector<std::int64_t> after = runPaplay(path);
    const std::int64_t end = AudioTap::now();
    Probe::pause(300);

    const Samples recording = monitor.samples();
    for (std::size_t index = 0; index < clicks.size(); ++index)
        reportSound(monitor, recording, file, clicks, index, after.front());
    reportPaplay(monitor, recording, file, before, clicks.front().time, 0);
    reportPaplay(monitor, recording, file, after, end, paplayRuns);
}
