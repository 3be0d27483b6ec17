// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audiostream.h"

#include <QAudioSink>
#include <QMediaDevices>

namespace {

// What the server holds ahead of what it plays. The first write fills it at once,
// so its size does not delay the first sample; it is what the feeding thread may
// be late by before the sound breaks up.
constexpr int bufferMs = 60;
constexpr int feedIntervalMs = 20;
// How long the stream stays open after a sound, ready for the next click.
constexpr int quietMs = 300;
// Time that the server may take to report that it has played out what it holds.
constexpr int drainMs = 250;

} // namespace

AudioStream::AudioStream()
{
    feedTimer.setInterval(feedIntervalMs);
    feedTimer.setTimerType(Qt::PreciseTimer);
    connect(&feedTimer, &QTimer::timeout, this, &AudioStream::feed);
    quietTimer.setSingleShot(true);
    quietTimer.setInterval(quietMs);
    connect(&quietTimer, &QTimer::timeout, this, &AudioStream::rest);
}

AudioStream::~AudioStream()
{
    // The sink runs pending events as it closes, which may start the timers again.
    sink.reset();
    feedTimer.stop();
    quietTimer.stop();
}

bool AudioStream::open()
{
    if (opened && start())
        return true;
    // The server went away, or never answered: the device and the sink of before
    // may be gone with it, so both are looked for afresh.
    sink.reset();
    opened = findDevice() && start();
    if (opened) {
        everOpened = true;
        quietTimer.start();
    } else {
        if (device.isNull())
            fallSilent(QStringLiteral("no audio device is available"),
                       QStringLiteral("there is one"));
        else
            fallSilent(QStringLiteral("the audio server does not play"), QStringLiteral("it does"));
    }
    return opened;
}

void AudioStream::fallSilent(const QString &why, const QString &until)
{
    if (silent)
        return;
    silent = true;
    emit lost(QStringLiteral("%1; sounds will be played%2 once %3")
                  .arg(why, everOpened ? QStringLiteral(" again") : QString(), until),
              everOpened);
}

bool AudioStream::findDevice()
{
    device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    format = device.preferredFormat();
    format.setSampleFormat(QAudioFormat::Int16);
    format.setChannelCount(qBound(1, format.channelCount(), 2));
    if (format.sampleRate() <= 0)
        format.setSampleRate(48000);
    return device.isFormatSupported(format);
}

bool AudioStream::start()
{
    if (stream && sink->state() != QAudio::StoppedState)
        return true;
    if (!sink)
        sink = std::make_unique<QAudioSink>(device, format);
    // The server may grant less than asked, and the sink then asks for only that
    // much at its next start: asked afresh every time, the buffer keeps its size.
    sink->setBufferSize(format.bytesForDuration(bufferMs * 1000));
    stream = sink->start();
    if (!stream || sink->error() == QAudio::OpenError || sink->error() == QAudio::FatalError) {
        sink.reset();
        return false;
    }
    return true;
}

void AudioStream::warmUp()
{
    if (!opened || current != 0 || !start())
        return;
    // An audio server lets an output with nothing to play fall asleep, and wakes
    // it only when a stream brings data; a little silence now takes that wait out
    // of the first sound.
    stream->write(QByteArray(sink->bytesFree(), '\0'));
    quietTimer.start();
}

void AudioStream::play(const WaveData &wave, int sound, QDeadlineTimer startBy)
{
    quietTimer.stop();
    // Closing the stream is the one way to drop what the server already holds of
    // a sound still playing; a new stream is open again within a millisecond.
    if (current != 0 && sink)
        sink->stop();
    current = sound;
    if (startBy.hasExpired()) {
        // The thread was held up, waiting for a server that does not answer.
        fallSilent(QStringLiteral("the audio server does not answer"),
                   QStringLiteral("it answers"));
        endSound();
        return;
    }
    if (!open()) {
        endSound();
        return;
    }
    if (silent) {
        silent = false;
        emit regained();
    }
    pending = toPcm16(wave, format.sampleRate(), format.channelCount());
    // The server starts a stream only once it holds a full buffer: a shorter sound
    // is padded with silence so that it starts at once too.
    const qsizetype minimum = format.bytesForDuration(bufferMs * 1000);
    if (pending.size() < minimum)
        pending.append(QByteArray(minimum - pending.size(), '\0'));
    written = 0;
    soundMs = wave.durationMs();
    sinceStart.start();
    feed();
    feedTimer.start();
    emit started(sound, soundMs);
}

void AudioStream::feed()
{
    // A stream that went away with its device or its server has ended its sound too.
    if (!stream || !sink || sink->error() == QAudio::FatalError) {
        fallSilent(QStringLiteral("the audio server does not play"), QStringLiteral("it does"));
        opened = false;
        endSound();
        return;
    }
    if (written < pending.size()) {
        const qsizetype frame = format.bytesPerFrame();
        const qsizetype room = sink->bytesFree() / frame * frame;
        const qsizetype chunk = qMin(room, pending.size() - written);
        if (chunk > 0) {
            const qint64 done = stream->write(pending.constData() + written, chunk);
            if (done > 0)
                written += done;
        }
        return;
    }
    // Everything is with the server. It says when it has played it out (it runs
    // dry); should it not, the sound's time and the server's latency have to do.
    const qint64 elapsed = sinceStart.elapsed();
    if (elapsed < soundMs)
        return;
    if (sink->state() != QAudio::IdleState && elapsed < soundMs + drainMs)
        return;
    endSound();
}

void AudioStream::endSound()
{
    feedTimer.stop();
    pending.clear();
    written = 0;
    const int sound = current;
    current = 0;
    quietTimer.start();
    emit ended(sound);
}

void AudioStream::rest()
{
    // Even a paused stream has the audio library wake the program about once a
    // second; a closed one costs nothing, and a new one starts as quickly.
    if (sink && current == 0)
        sink->stop();
}
