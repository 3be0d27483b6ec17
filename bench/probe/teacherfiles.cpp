// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacherfiles.h"

#include "audiotap.h"
#include "course/miradole.h"
#include "heard.h"
#include "monitor.h"
#include "probe.h"
#include "shell/audiooutput.h"
#include "shell/clickablelabel.h"
#include "shell/content.h"
#include "shell/soundconverter.h"
#include "shell/wavedata.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <sndfile.h>
#include <sys/stat.h>
#include <vector>

namespace TeacherFiles {

namespace {

constexpr int clicks = 5;
constexpr qint64 gigabyte = qint64(1) << 30;

QTemporaryDir &dataFolder()
{
    static QTemporaryDir folder;
    return folder;
}

QString teachers()
{
    return dataFolder().filePath(QStringLiteral("miradole/content"));
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray le(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char(value >> (8 * i)));
    return out;
}

// A FLAC file of one second, 8 channels at 384 kHz, whose header claims `seconds`.
void writeLongFlac(const QString &path, int seconds)
{
    constexpr int rate = 384000;
    constexpr int channels = 8;
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return;
    std::vector<short> silence(size_t(rate) * channels);
    sf_writef_short(file, silence.data(), rate);
    sf_close(file);
    // The stream information's total of samples: 36 bits from its 14th byte on,
    // after "fLaC" and the block's header, beside 4 bits of the bits per sample.
    QFile flac(path);
    if (!flac.open(QIODevice::ReadWrite))
        return;
    QByteArray bytes = flac.readAll();
    const quint64 total = quint64(seconds) * rate;
    const qsizetype at = 8 + 13;
    bytes[at] = char((bytes[at] & 0xf0) | char((total >> 32) & 0x0f));
    for (int i = 0; i < 4; ++i)
        bytes[at + 1 + i] = char(total >> (24 - 8 * i));
    flac.seek(0);
    flac.write(bytes);
}

// A wave header for 8 channels of 32 bits at 384 kHz, and a gigabyte of nothing
// that takes no room on the disk.
void writeSparseWave(const QString &path)
{
    constexpr quint32 rate = 384000;
    constexpr quint32 channels = 8;
    const quint32 data = quint32(gigabyte - 44);
    writeBytes(path, "RIFF" + le(data + 36, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) +
                         le(channels, 2) + le(rate, 4) + le(rate * channels * 4, 4) +
                         le(channels * 4, 2) + le(32, 2) + "data" + le(data, 4));
    QFile::resize(path, gigabyte);
}

} // namespace

QStringList kinds()
{
    return {QStringLiteral("none"),       QStringLiteral("fifo"),     QStringLiteral("circle"),
            QStringLiteral("flac599"),    QStringLiteral("flac150"),  QStringLiteral("sparsewave"),
            QStringLiteral("sparseicon"), QStringLiteral("manyfiles")};
}

void prepare(const QString &kind)
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataFolder().path()));
    QDir().mkpath(teachers());
    const QString sound = teachers() + QStringLiteral("/happy2.wav");
    if (kind == QLatin1String("fifo")) {
        ::mkfifo(QFile::encodeName(sound).constData(), 0600);
    } else if (kind == QLatin1String("circle")) {
        // Chunks that Debian 12's wave library goes round in for ever.
        writeBytes(sound, QByteArray::fromHex("524946460"
                                              "0f4001457415645"
                                              "4c495354ffffffffff000000f7ffffff"));
    } else if (kind == QLatin1String("flac599")) {
        writeLongFlac(sound, 599);
    } else if (kind == QLatin1String("flac150")) {
        writeLongFlac(sound, 150);
    } else if (kind == QLatin1String("sparsewave")) {
        writeSparseWave(sound);
    } else if (kind == QLatin1String("sparseicon")) {
        const QString icon = teachers() + QStringLiteral("/tamil.ico");
        writeBytes(icon, QByteArray::fromHex("00000100010020200000010020"));
        QFile::resize(icon, gigabyte);
    } else if (kind == QLatin1String("manyfiles")) {
        for (int i = 0; i < 100000; ++i)
            writeBytes(teachers() + QStringLiteral("/note%1.txt").arg(i), {});
        // As a teacher's folder filled before the course starts: the course trusts
        // what it has listed of a folder once the folder's time has moved on.
        QThread::msleep(1100);
    }
}

void measure(const QString &kind, miradole *(*startCourse)())
{
    QElapsedTimer started;
    started.start();
    miradole *menu = startCourse();
    // startCourse() pauses a second for the learner to read the menu.
    Probe::report(QStringLiteral("teacher-start-ms"), kind, double(started.elapsed() - 1000));
    if (!AudioOutput::instance().available())
        return;
    const int rate = AudioOutput::instance().format().sampleRate();
    const QByteArray pcm = toPcm16(
        decodeWave(Content::resolveInstalled(QStringLiteral("c:\\tamildir\\happy2.wav")).filePath),
        rate, 1);
    const auto *first = reinterpret_cast<const std::int16_t *>(pcm.constData());
    const Samples installed(first, first + pcm.size() / 2);
    const int soundMs = int(installed.size() * 1000 / rate);

    Monitor monitor(rate);
    // The sink takes its new latency for the monitor's recording only after a while:
    // a sound soon after the recording starts is heard some 100 ms late, or its start
    // is lost to the monitor, whatever plays it (and the course's own stream is
    // started within 2 ms of the click even then). After a busy start, such as
    // listing a hundred thousand files, the while can exceed two seconds.
    Probe::pause(6000);
    std::vector<std::int64_t> times;
    for (int click = 0; click < clicks; ++click) {
        // From the click to the event loop taking its next event.
        QElapsedTimer answer;
        answer.start();
        times.push_back(AudioTap::now());
        Probe::click(menu->Picture1);
        bool answered = false;
        QTimer::singleShot(0, [&] { answered = true; });
        while (!answered)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        Probe::report(QStringLiteral("teacher-answer-ms"), kind,
                      double(answer.nsecsElapsed()) / 1e6);
        Probe::pause(soundMs + 1200);
    }
    const Samples recording = monitor.samples();
    for (int click = 0; click < clicks; ++click) {
        const std::int64_t from = monitor.sampleAt(times[size_t(click)]);
        const std::int64_t to = click + 1 < clicks ? monitor.sampleAt(times[size_t(click + 1)])
                                                   : std::int64_t(recording.size());
        const HeardSound sound = hear(recording, from, to, installed, rate);
        const bool whole =
            sound.found && sound.gaps == 0 && sound.jumps == 0 && sound.missingMs < 5;
        Probe::report(QStringLiteral("teacher-heard-installed"), kind, whole ? 1 : 0);
        if (sound.found)
            Probe::report(QStringLiteral("teacher-heard-after-ms"), kind,
                          Probe::milliseconds(monitor.timeOf(sound.start) - times[size_t(click)]));
    }
    Probe::report(QStringLiteral("teacher-resident-kb"), kind, Probe::resident().total);
}

} // namespace TeacherFiles
