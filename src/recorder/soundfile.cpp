// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundfile.h"

#include "shell/wavedata.h"

#include <QPointer>

namespace SoundFile {

namespace {

// Far longer than any good file of a minute takes to decode.
constexpr int readWithinMs = 5000;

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
    // The lambda outlives this call, so it holds its own copy of done. The QPointer turns null
    // once context is destroyed, and done is then never called.
    decodeInBackground(
        filePath,
        [context = QPointer<QObject>(context), done](const WaveData &wave) {
            if (context)
                done(wave.ok() ? mixedDown(wave) : Clip{}, wave.error);
        },
        readWithinMs);
}

} // namespace SoundFile
