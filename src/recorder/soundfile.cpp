// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundfile.h"

#include "shell/wavedata.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

namespace SoundFile {

namespace {

// Far longer than any good file of a minute takes to decode.
constexpr int readWithinMs = 5000;
// How much longer a decoding that missed it may go on before it is stopped.
constexpr int stopAfterMs = 5000;
// Longer than any recording of the course, as for the teacher's recordings.
constexpr int longestSeconds = 60;

Clip mixedDown(const WaveData &wave)
{
    Clip clip{wave.sampleRate, {}};
    clip.samples.reserve(size_t(wave.frames()));
    for (qint64 frame = 0; frame < wave.frames(); ++frame) {
        float sum = 0;
        for (int channel = 0; channel < wave.channels; ++channel)
            sum += wave.samples[size_t(frame * wave.channels + channel)];
        clip.samples.push_back(sum / float(wave.channels));
    }
    return clip;
}

} // namespace

QStringList nameFilters()
{
    return {QStringLiteral("Sound files (*.wav *.flac *.ogg *.oga *.opus *.mp3 *.aif *.aiff "
                           "*.aifc *.au *.snd *.caf *.w64 *.voc *.WAV *.FLAC *.OGG *.MP3)"),
            QStringLiteral("All files (*)")};
}

void read(const QString &filePath, QObject *context, const Done &done)
{
    struct Job
    {
        std::atomic<bool> stop{false};
        std::atomic<bool> answered{false};
        QPointer<QObject> context; // read on the interface thread only
        Done done;
    };
    auto job = std::make_shared<Job>();
    job->context = context;
    job->done = done;
    const auto answer = [job](const Clip &clip, const QString &error) {
        if (job->context)
            job->done(clip, error);
    };
    QCoreApplication *application = QCoreApplication::instance();
    std::thread([job, filePath, answer, application] {
        const WaveData wave = decodeWave(filePath, longestSeconds, &job->stop);
        if (job->answered.exchange(true))
            return;
        Clip clip = wave.ok() ? mixedDown(wave) : Clip{};
        QMetaObject::invokeMethod(application, [answer, clip = std::move(clip),
                                                error = wave.error] { answer(clip, error); });
    }).detach();
    QTimer::singleShot(readWithinMs, application, [job, answer, application] {
        if (job->answered.exchange(true))
            return;
        QTimer::singleShot(stopAfterMs, application, [job] { job->stop = true; });
        answer({}, QStringLiteral("it takes too long to read"));
    });
}

} // namespace SoundFile
