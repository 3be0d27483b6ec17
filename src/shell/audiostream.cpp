// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audiostream.h"

#include "audioserverprobe.h"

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
    // The library connects as the stream first looks for the device, and a server
    // that is not there then is not looked for again: one that comes later is for
    // a connection made afresh.
    noServerAtStart = !audioServerMayBeThere();
    if (reopen())
        return true;
    const auto [why, until] = whyNot();
    fallSilent(why, until);
    return false;
}

// Opens the stream, or opens it again, and says nothing of a failure.
bool AudioStream::reopen()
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
    }
    return opened;
}

// Why the stream cannot be opened, and what sound waits for.
std::pair<QString, QString> AudioStream::whyNot() const
{
    if (device.isNull())
        return {QStringLiteral("no audio device is available"), QStringLiteral("there is one")};
    return {QStringLiteral("the audio server does not play"), QStringLiteral("it does")};
}

QString AudioStream::lossMessage(const QString &why, const QString &until) const
{
    return QStringLiteral("%1; sounds will be played%2 once %3")
        .arg(why, everOpened ? QStringLiteral(" again") : QString(), until);
}

void AudioStream::fallSilent(const QString &why, const QString &until, bool serverLost)
{
    // Said once; and once more should a server that was only not answering turn
    // out to be lost.
    const bool lostNow = everOpened && serverLost;
    if (silent && (serverWasLost || !lostNow))
        return;
    silent = true;
    serverWasLost = lostNow;
    emit lost(lossMessage(why, until), !serverLost);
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

void AudioStream::play(WaveData wave, int sound, QDeadlineTimer startBy)
{
    quietTimer.stop();
    // Closing the stream is the one way to drop what the server already holds of
    // a sound still playing; a new stream is open again within a millisecond.
    if (current != 0 && sink)
        sink->stop();
    current = sound;
    if (startBy.hasExpired()) {
        // The thread was held up, waiting for a server that does not answer. The
        // library is still connected to it: once it answers, this stream plays
        // again, and a sound that cannot play then says so.
        fallSilent(QStringLiteral("the audio server does not answer"), QStringLiteral("it answers"),
                   false);
        endSound();
        return;
    }
    if (!reopen()) {
        const auto [why, until] = whyNot();
        if (everOpened || noServerAtStart)
            emit stranded(sound, wave, startBy, lossMessage(why, until));
        else
            fallSilent(why, until);
        endSound();
        return;
    }
    if (silent) {
        silent = false;
        serverWasLost = false;
        emit regained();
    }
    soundMs = wave.durationMs();
    // Converted as it is fed: the first write waits only for the first part.
    converter = std::make_unique<SoundConverter>(std::move(wave), format.sampleRate(),
                                                 format.channelCount());
    pending.clear();
    sent = 0;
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
    if (converter && (!converter->finished() || !pending.isEmpty())) {
        const qsizetype frame = format.bytesPerFrame();
        const qsizetype room = sink->bytesFree() / frame * frame;
        convertForRoom(room);
        const qsizetype chunk = qMin(room, pending.size());
        if (chunk > 0) {
            const qint64 done = stream->write(pending.constData(), chunk);
            if (done > 0) {
                pending.remove(0, qsizetype(done));
                sent += qsizetype(done);
            }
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

// Converts as much as the server has room for now: at most its buffer's worth,
// converted in a small fraction of a millisecond, so that no feed is late for it.
void AudioStream::convertForRoom(qsizetype bytes)
{
    const qsizetype frame = format.bytesPerFrame();
    if (pending.size() < bytes)
        converter->convert((bytes - pending.size()) / frame, pending);
    // The server starts a stream only once it holds a full buffer: a shorter sound
    // is padded with silence so that it starts at once too.
    const qsizetype minimum = format.bytesForDuration(bufferMs * 1000);
    if (converter->finished() && sent + pending.size() < minimum)
        pending.append(QByteArray(minimum - sent - pending.size(), '\0'));
}

void AudioStream::endSound()
{
    feedTimer.stop();
    converter.reset();
    pending.clear();
    sent = 0;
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
