// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "microphone.h"

#include <QAudioSource>
#include <QMediaDevices>
#include <cmath>

// Captures sound from the default input and gathers it in memory as one channel of float samples.
// start() settles the format and opens the input; from then on each readyRead brings readHeard(),
// which appends to the take and emits the level, until stop() hands the take over. The device
// pointer is what marks a recording as under way, so it is set only while the source is open.
Microphone::Microphone(QObject *parent) : QObject(parent)
{}

Microphone::~Microphone()
{
    if (source)
        source->stop();
}

bool Microphone::start(QString *error)
{
    const QAudioDevice input = QMediaDevices::defaultAudioInput();
    if (input.isNull()) {
        // With no output either, it is not the microphone that is missing: the
        // audio library reaches no audio server, or the server has no device at all.
        *error = QMediaDevices::audioOutputs().isEmpty()
                     ? QStringLiteral("Nothing can be recorded: no audio device is available, "
                                      "neither a microphone nor a loudspeaker, as no audio "
                                      "server answers (or it has no sound device). Check that "
                                      "this computer's sound works (the desktop's sound "
                                      "settings show its devices), and try again.")
                     : QStringLiteral("No microphone was found. Connect one, or choose one as "
                                      "the input in the desktop's sound settings, and try "
                                      "again.");
        return false;
    }
    // One channel at the rate the course's output runs at, when the input offers it;
    // otherwise the input's own format, mixed down here.
    format.setSampleRate(48000);
    // The format outlives a take and may still hold an input's own format from the last one, so
    // all three settings are made again each time.
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Float);
    if (!input.isFormatSupported(format))
        format = input.preferredFormat();
    source = std::make_unique<QAudioSource>(input, format);
    device = source->start();
    // A failed start must leave the device null, or recording() would report a take that does not
    // exist.
    if (!device || source->error() != QAudio::NoError) {
        source.reset();
        device = nullptr;
        *error = QStringLiteral("The microphone %1 could not be opened. Close other programs "
                                "that may be using it, and try again.")
                     .arg(input.description());
        return false;
    }
    // The take carries the rate really in use, which need not be 48000 if the input's own format
    // was chosen.
    take = Clip{format.sampleRate(), {}};
    connect(device, &QIODevice::readyRead, this, &Microphone::readHeard);
    clock.start();
    return true;
}

Clip Microphone::stop()
{
    // Without a take under way the result is an empty clip.
    if (!source)
        return {};
    // Fetches what has arrived since the last readyRead while the device is still there; otherwise
    // the end of the last word could be lost. It also emits one more level.
    readHeard();
    source->stop();
    source.reset();
    device = nullptr;
    return std::move(take);
}

void Microphone::readHeard()
{
    if (!device)
        return;
    const QByteArray bytes = device->readAll();
    const int frameBytes = format.bytesPerFrame();
    const int sampleBytes = format.bytesPerSample();
    if (bytes.isEmpty() || frameBytes <= 0)
        return;
    float peak = 0;
    for (qsizetype frame = 0; frame + frameBytes <= bytes.size(); frame += frameBytes) {
        float sum = 0;
        for (int channel = 0; channel < format.channelCount(); ++channel)
            sum += format.normalizedSampleValue(bytes.constData() + frame + channel * sampleBytes);
        // The channels are averaged, not added, so the result stays in range: 0.4 and 0.2 give
        // 0.3.
        const float sample = sum / float(format.channelCount());
        take.samples.push_back(sample);
        peak = std::max(peak, std::abs(sample));
    }
    // The lower limit keeps the logarithm off zero: pure silence gives -120 dB, a peak of 0.5
    // about -6 dB and a peak of 1 gives 0 dB.
    emit level(20.0 * std::log10(std::max(double(peak), 1e-6)));
}
