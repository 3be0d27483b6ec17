// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundconverter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <soxr.h>

namespace {

// Frames converted in one step: a few milliseconds, so that a step's buffers stay small.
constexpr qint64 stepFrames = 1024;

} // namespace

void SoundConverter::ResamplerDeleter::operator()(soxr *resampler) const
{
    soxr_delete(resampler);
}

SoundConverter::SoundConverter(WaveData decoded, int sampleRate, int channels)
    : wave(std::move(decoded)), outputRate(sampleRate), outputChannels(channels),
      workChannels(wave.channels == 2 && channels >= 2 ? 2 : 1)
{
    if (!wave.ok() || wave.sampleRate <= 0 || wave.channels < 1 || wave.channels > 2 ||
        sampleRate <= 0 || channels <= 0) {
        done = true;
        return;
    }
    if (wave.sampleRate == sampleRate)
        return;
    // High quality keeps images and aliases some 120 dB down, far below what a
    // 16-bit output can show, for a fraction of a millisecond per step.
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_error_t error = nullptr;
    resampler.reset(soxr_create(double(wave.sampleRate), double(sampleRate), unsigned(workChannels),
                                &error, &io, &quality, &runtime));
    if (error || !resampler)
        done = true;
}

SoundConverter::~SoundConverter() = default;

qint64 SoundConverter::expectedFrames() const
{
    if (wave.sampleRate <= 0)
        return 0;
    return (wave.frames() * outputRate + wave.sampleRate / 2) / wave.sampleRate;
}

void SoundConverter::convert(qint64 frames, QByteArray &pcm)
{
    while (frames > 0 && !done) {
        const qint64 step = std::min(frames, stepFrames);
        output.resize(size_t(step * workChannels));
        const qint64 got = produce(output.data(), step);
        appendPcm(output.data(), got, pcm);
        frames -= got;
    }
}

// Up to `frames` frames of the converted sound; fewer only at its end, or at a
// step where the resampler takes in sound without giving any out yet.
qint64 SoundConverter::produce(float *into, qint64 frames)
{
    const qint64 left = wave.frames() - position;
    if (!resampler) {
        const qint64 taken = std::min(frames, left);
        mixInput(taken);
        std::copy_n(input.begin(), taken * workChannels, into);
        position += taken;
        done = position == wave.frames();
        return taken;
    }
    // A little more than the step needs, so that each step gives out all it asks.
    const qint64 needed = frames * wave.sampleRate / outputRate + 16;
    const qint64 taken = std::min(needed, left);
    mixInput(taken);
    size_t used = 0;
    size_t made = 0;
    // Once the sound is all in, the resampler is told so and gives out what it still holds.
    const soxr_error_t error = soxr_process(resampler.get(), left > 0 ? input.data() : nullptr,
                                            size_t(taken), &used, into, size_t(frames), &made);
    position += qint64(used);
    // A resampler that neither takes nor gives has failed; a stream must not wait on it.
    if (error || (made == 0 && (left == 0 || used == 0)))
        done = true;
    return qint64(made);
}

// The next frames of the recording, in the channels that are resampled.
void SoundConverter::mixInput(qint64 frames)
{
    input.resize(size_t(frames * workChannels));
    const float *from = wave.samples.data() + position * wave.channels;
    if (wave.channels == workChannels) {
        std::copy_n(from, frames * workChannels, input.begin());
        return;
    }
    // Stereo onto one channel: both sides at half, as the audio server mixes them.
    for (qint64 frame = 0; frame < frames; ++frame)
        input[size_t(frame)] = 0.5f * (from[2 * frame] + from[2 * frame + 1]);
}

void SoundConverter::appendPcm(const float *samples, qint64 frames, QByteArray &pcm) const
{
    const qsizetype start = pcm.size();
    pcm.resize(start + qsizetype(frames * outputChannels) * qsizetype(sizeof(qint16)));
    auto *out = reinterpret_cast<qint16 *>(pcm.data() + start);
    for (qint64 frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < outputChannels; ++channel) {
            // One channel is spread to every output channel.
            const float value = samples[frame * workChannels + std::min(channel, workChannels - 1)];
            *out++ = qint16(std::lrint(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
        }
    }
}

QByteArray toPcm16(const WaveData &wave, int sampleRate, int channels)
{
    SoundConverter converter(wave, sampleRate, channels);
    QByteArray pcm;
    pcm.reserve(qsizetype(converter.expectedFrames() + 1) * channels * qsizetype(sizeof(qint16)));
    converter.convert(std::numeric_limits<qint64>::max(), pcm);
    return pcm;
}
