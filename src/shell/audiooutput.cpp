#include "audiooutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>

namespace {

// Small enough that a replaced sound stops at once, large enough not to underrun.
constexpr int bufferMs = 20;
constexpr int feedIntervalMs = 2;
// How long the stream stays open after a sound, ready for the next click.
constexpr int quietMs = 300;
// Time that the audio server may take to play out what it holds after the last write.
constexpr int drainMs = 250;

} // namespace

AudioOutput &AudioOutput::instance()
{
    static QPointer<AudioOutput> output;
    if (!output)
        output = new AudioOutput(QCoreApplication::instance());
    return *output;
}

AudioOutput::AudioOutput(QObject *parent) : QObject(parent)
{
    feedTimer.setInterval(feedIntervalMs);
    feedTimer.setTimerType(Qt::PreciseTimer);
    connect(&feedTimer, &QTimer::timeout, this, &AudioOutput::feed);
    quietTimer.setSingleShot(true);
    quietTimer.setInterval(quietMs);
    connect(&quietTimer, &QTimer::timeout, this, &AudioOutput::rest);
}

AudioOutput::~AudioOutput()
{
    if (sink)
        sink->stop();
}

bool AudioOutput::available()
{
    // The device is looked for once: a machine without sound stays without it.
    if (!lookedForDevice) {
        lookedForDevice = true;
        usable = findDevice() && open();
    }
    return usable;
}

bool AudioOutput::findDevice()
{
    device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    outputFormat = device.preferredFormat();
    outputFormat.setSampleFormat(QAudioFormat::Int16);
    outputFormat.setChannelCount(qBound(1, outputFormat.channelCount(), 2));
    if (outputFormat.sampleRate() <= 0)
        outputFormat.setSampleRate(48000);
    return device.isFormatSupported(outputFormat);
}

bool AudioOutput::open()
{
    if (stream && (sink->error() == QAudio::NoError || sink->error() == QAudio::UnderrunError))
        return true;
    if (!sink) {
        sink = std::make_unique<QAudioSink>(device, outputFormat);
        sink->setBufferSize(outputFormat.bytesForDuration(bufferMs * 1000));
    }
    stream = sink->start();
    if (!stream || sink->error() == QAudio::OpenError || sink->error() == QAudio::FatalError) {
        sink.reset();
        return false;
    }
    quietTimer.start();
    return true;
}

void AudioOutput::warmUp()
{
    if (!available() || playing || !open())
        return;
    // An audio server lets an output with nothing to play fall asleep, and wakes
    // it only when a stream brings data; a little silence now takes that wait out
    // of the first sound.
    stream->write(QByteArray(sink->bytesFree(), '\0'));
}

bool AudioOutput::play(const QByteArray &pcm16)
{
    if (pcm16.isEmpty() || !available() || !open())
        return false;
    quietTimer.stop();
    pending = pcm16;
    written = 0;
    soundMs = outputFormat.durationForBytes(pcm16.size()) / 1000;
    sinceStart.start();
    playing = true;
    feed();
    feedTimer.start();
    return true;
}

bool AudioOutput::busy() const
{
    return playing;
}

void AudioOutput::feed()
{
    // A stream that went away with its device has ended its sound too.
    if (!stream || !sink) {
        endSound();
        return;
    }
    if (written < pending.size()) {
        const qsizetype room = sink->bytesFree();
        const qsizetype chunk = qMin(room, pending.size() - written);
        if (chunk > 0) {
            const qint64 done = stream->write(pending.constData() + written, chunk);
            if (done > 0)
                written += done;
        }
        return;
    }
    // Everything is with the audio server; the sound has ended once it has had
    // time to play out what it holds.
    if (sinceStart.elapsed() < soundMs + bufferMs && sink->state() != QAudio::IdleState)
        return;
    if (sinceStart.elapsed() < soundMs + drainMs && sink->state() == QAudio::ActiveState)
        return;
    endSound();
}

void AudioOutput::endSound()
{
    feedTimer.stop();
    pending.clear();
    written = 0;
    playing = false;
    quietTimer.start();
    emit finished();
}

void AudioOutput::rest()
{
    // Even a paused stream has the audio library wake the program about once a
    // second; a closed one costs nothing, and a new stream starts as quickly as a
    // paused one resumes.
    if (sink && !playing)
        sink->stop();
}
