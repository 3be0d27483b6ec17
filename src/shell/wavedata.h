// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading wave files. A teacher may drop any WAV into the content folder (8, 16,
// 24 or 32 bit, float, any rate, mono or stereo), so files are decoded by a
// library made for the format; SoundConverter turns them into what the audio output
// takes.
#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <vector>

struct WaveData
{
    int sampleRate = 0;
    int channels = 0;           // of the samples kept: 1 or 2
    std::vector<float> samples; // interleaved, -1..1
    QString error;              // why the file could not be read, when it could not

    bool ok() const { return error.isEmpty(); }
    qint64 frames() const { return channels > 0 ? qint64(samples.size()) / channels : 0; }
    qint64 durationMs() const { return sampleRate > 0 ? frames() * 1000 / sampleRate : 0; }
};

// Decodes a whole file, keeping its first two channels. Refuses what is not a
// regular file, a file larger than any recording needs, files that are not sound,
// are damaged or empty, or would decode to more than maxSeconds of sound (the
// recorder's own limit by default; a damaged header can claim hours). Once
// `stop` is set, the decoding never returns and takes no more time.
WaveData decodeWave(const QString &filePath, int maxSeconds = 60,
                    const std::atomic<bool> *stop = nullptr);

using WaveReady = std::function<void(const WaveData &)>;

// Decodes on a thread of its own, so that nothing in a file holds up the
// interface, and hands the wave to `ready` on the interface thread. With a
// deadline, a decoding that has not ended by then hands over a wave that says so
// instead; should it end within a few seconds more (the machine was only busy),
// `endedLate` gets its wave, and if not it is stopped at its next read.
void decodeInBackground(const QString &filePath, const WaveReady &ready, int deadlineMs = 0,
                        const WaveReady &endedLate = {});
