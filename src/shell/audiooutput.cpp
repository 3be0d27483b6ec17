// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audiooutput.h"

#include "audiostream.h"

#include <QCoreApplication>
#include <QPointer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The allocator's own first threshold, kept from rising.
constexpr int largeBlockBytes = 128 * 1024;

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
    audioThread.setObjectName(QStringLiteral("audio"));
#ifdef __GLIBC__
    // Every sound is a fresh block of samples, and every start of the sink takes
    // a fresh buffer of 4 MiB. Once such a block is freed, glibc by default takes
    // blocks of its size from the heap and keeps what they leave when freed:
    // several megabytes after a few sounds, never given back. Mapped on their
    // own, large blocks go back to the system when freed.
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
#endif
}

AudioOutput::~AudioOutput()
{
    // The stream and its sink belong to the audio thread and go with it (see
    // startStream); nothing can be posted to it once the application is ending.
    audioThread.quit();
    audioThread.wait();
}

bool AudioOutput::available()
{
    // The device is looked for once: a machine without sound stays without it.
    startStream();
    if (!settled) {
        settled = true;
        usable = opening.get();
        if (usable)
            outputFormat = stream->streamFormat();
    }
    return usable;
}

void AudioOutput::startStream()
{
    if (stream)
        return;
    stream = new AudioStream;
    stream->moveToThread(&audioThread);
    connect(stream, &AudioStream::ended, this, &AudioOutput::soundEnded);
    // Deleted on its own thread as that ends, so that its sink closes there.
    connect(&audioThread, &QThread::finished, [stream = stream] { delete stream; });
    audioThread.start(QThread::TimeCriticalPriority);
    // Finding the device and connecting to the audio server take a good share of
    // the program's start-up: done on the audio thread, they hold nothing up.
    auto opened = std::make_shared<std::promise<bool>>();
    opening = opened->get_future();
    QMetaObject::invokeMethod(stream,
                              [stream = stream, opened] { opened->set_value(stream->open()); });
}

void AudioOutput::warmUp()
{
    startStream();
    if (!playing)
        QMetaObject::invokeMethod(stream, &AudioStream::warmUp);
}

bool AudioOutput::play(const QByteArray &pcm16)
{
    if (pcm16.isEmpty() || !available())
        return false;
    const int sound = ++lastSound;
    playing = true;
    QMetaObject::invokeMethod(stream,
                              [stream = stream, pcm16, sound] { stream->play(pcm16, sound); });
    return true;
}

bool AudioOutput::busy() const
{
    return playing;
}

void AudioOutput::soundEnded(int sound)
{
    // A sound that a newer one replaced ends unheard; only the newest counts.
    if (sound != lastSound || !playing)
        return;
    playing = false;
    emit finished();
}
