// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Decoded sound turned into what the audio output plays: 16-bit samples at the
// output's rate and in its channels. A recording at another rate goes through a
// resampler made for it: interpolating between neighbouring samples alone leaves
// an image of every tone, heard as a whistle above the voice. Sound is converted
// a part at a time, as the output takes it, so that the first part of even a
// minute's recording is ready at once. A stereo recording played on one channel
// is mixed down, so that neither side is lost.
#pragma once

#include "wavedata.h"

#include <QByteArray>
#include <memory>
#include <vector>

struct soxr;

class SoundConverter
{
public:
    SoundConverter(WaveData wave, int sampleRate, int channels);
    ~SoundConverter();
    SoundConverter(const SoundConverter &) = delete;
    SoundConverter &operator=(const SoundConverter &) = delete;

    // Appends the next `frames` frames of the output to `pcm`: fewer only once
    // the sound has ended.
    void convert(qint64 frames, QByteArray &pcm);
    bool finished() const { return done; }

    // The length of the whole output, within a frame or two.
    qint64 expectedFrames() const;

private:
    struct ResamplerDeleter
    {
        void operator()(soxr *resampler) const;
    };

    qint64 produce(float *into, qint64 frames);
    void mixInput(qint64 frames);
    void appendPcm(const float *samples, qint64 frames, QByteArray &pcm) const;

    WaveData wave;
    int outputRate;
    int outputChannels;
    int workChannels; // what is resampled: two only from stereo to stereo
    qint64 position = 0;
    bool done = false;
    std::unique_ptr<soxr, ResamplerDeleter> resampler;
    std::vector<float> input;
    std::vector<float> output;
};

// The whole sound as 16-bit interleaved PCM at the given rate and channel count, as
// the audio output plays it a part at a time.
QByteArray toPcm16(const WaveData &wave, int sampleRate, int channels);
