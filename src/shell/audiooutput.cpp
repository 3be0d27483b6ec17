#include "audiooutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>

namespace {

// Small enough that a replaced sound stops at once, large enough not to underrun.
constexpr int bufferMs = 20;
constexpr int feedIntervalMs = 2;
// How long the stream stays awake after a sound, ready for the next click.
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
    return open();
}

bool AudioOutput::open()
{
    if (sink)
        return sink->error() == QAudio::NoError || sink->error() == QAudio::UnderrunError;
    if (triedToOpen)
        return false;
    triedToOpen = true;

    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    outputFormat = device.preferredFormat();
    outputFormat.setSampleFormat(QAudioFormat::Int16);
    outputFormat.setChannelCount(qBound(1, outputFormat.channelCount(), 2));
    if (outputFormat.sampleRate() <= 0)
        outputFormat.setSampleRate(48000);
    if (!device.isFormatSupported(outputFormat))
        return false;

    sink = std::make_unique<QAudioSink>(device, outputFormat);
    sink->setBufferSize(outputFormat.bytesForDuration(bufferMs * 1000));
    stream = sink->start();
    if (!stream || sink->error() == QAudio::OpenError || sink->error() == QAudio::FatalError) {
        sink.reset();
        return false;
    }
    // The audio server starts a new stream only after its first data, which can
    // take a good part of a second; a little silence now takes that wait out of
    // the first sound the learner asks for.
    const QByteArray silence(sink->bytesFree(), '\0');
    stream->write(silence);
    quietTimer.start();
    return true;
}

bool AudioOutput::play(const QByteArray &pcm16)
{
    if (!open() || pcm16.isEmpty())
        return false;
    if (sink->state() == QAudio::SuspendedState)
        sink->resume();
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
    if (!stream || !sink) {
        feedTimer.stop();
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
    feedTimer.stop();
    pending.clear();
    written = 0;
    playing = false;
    quietTimer.start();
    emit finished();
}

void AudioOutput::rest()
{
    if (sink && !playing)
        sink->suspend();
}
