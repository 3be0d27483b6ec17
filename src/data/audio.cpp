// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sndfile.h>

namespace {

// Reads, shapes and writes clips of mono samples, with libsndfile doing the file work. The shaping
// functions change the clip they are given in place, and finishRecording() chains them:
// trimSilence(), then normalise(), which takes its level from activeLevelDb(), then fadeEnds().
// Trimming and measuring rest on the same silence threshold, so changing it moves both the cuts
// and the loudness. Only readClip() and writeClip() can report an error; the others accept an
// empty clip.
struct SndFileCloser
{
    void operator()(SNDFILE *file) const { sf_close(file); }
};
using SndFile = std::unique_ptr<SNDFILE, SndFileCloser>;

// Below this a sample counts as silence: about -46 dB, under espeak's breath noise.
constexpr float silenceThreshold = 0.005f;

// The floor keeps the logarithm finite: an amplitude of 0 gives -180 dB, not minus infinity.
double toDb(double amplitude)
{
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}
double fromDb(double db)
{
    return std::pow(10.0, db / 20.0);
}

} // namespace

Clip readClip(const QString &path, QString *error)
{
    SF_INFO info{};
    SndFile file(sf_open(path.toLocal8Bit().constData(), SFM_READ, &info));
    if (!file) {
        *error =
            QStringLiteral("cannot read %1: %2").arg(path, QString::fromUtf8(sf_strerror(nullptr)));
        return {};
    }
    std::vector<float> interleaved(size_t(info.frames) * size_t(info.channels));
    const sf_count_t read = sf_readf_float(file.get(), interleaved.data(), info.frames);
    Clip clip;
    clip.rate = info.samplerate;
    // As long as what was really read, which can be less than the header's frame count.
    clip.samples.resize(size_t(read));
    for (sf_count_t frame = 0; frame < read; ++frame) {
        float sum = 0;
        for (int channel = 0; channel < info.channels; ++channel)
            sum += interleaved[size_t(frame * info.channels + channel)];
        // The mean, not the sum, keeps the mix within the range of its channels: 0.5 and 0.1 give
        // 0.3.
        clip.samples[size_t(frame)] = sum / float(info.channels);
    }
    return clip;
}

bool writeClip(const QString &path, const Clip &clip, QString *error)
{
    const auto [low, high] = std::minmax_element(clip.samples.begin(), clip.samples.end());
    // Emptiness is tested first, because low and high then point at the end and must not be
    // dereferenced.
    if (clip.samples.empty() || *low < -0.999f || *high > 0.999f) {
        *error = QStringLiteral("%1 would be empty or clipped").arg(path);
        return false;
    }
    SF_INFO info{};
    info.samplerate = clip.rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SndFile file(sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info));
    if (!file) {
        *error = QStringLiteral("cannot write %1: %2")
                     .arg(path, QString::fromUtf8(sf_strerror(nullptr)));
        return false;
    }
    const auto frames = sf_count_t(clip.samples.size());
    if (sf_writef_float(file.get(), clip.samples.data(), frames) != frames) {
        *error = QStringLiteral("cannot write %1: %2")
                     .arg(path, QString::fromUtf8(sf_strerror(file.get())));
        return false;
    }
    return true;
}

void trimSilence(Clip &clip, int leadMs, int tailMs)
{
    auto &s = clip.samples;
    const auto loud = [](float x) { return std::abs(x) >= silenceThreshold; };
    const auto first = std::find_if(s.begin(), s.end(), loud);
    if (first == s.end()) {
        // With no loud sample there is nothing to keep. The later steps leave the empty clip as it
        // is, and writeClip() refuses it.
        s.clear();
        return;
    }
    // base() turns the backward search into the position just after the last loud sample, so last
    // to the end is the quiet tail.
    const auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
    // Quiet is only cut, never added: 5 ms at 22050 Hz allows 110 samples, but a lead of 40 stays
    // 40.
    const auto lead = std::min<ptrdiff_t>(first - s.begin(), ptrdiff_t(clip.rate) * leadMs / 1000);
    const auto tail = std::min<ptrdiff_t>(s.end() - last, ptrdiff_t(clip.rate) * tailMs / 1000);
    s = std::vector<float>(first - lead, last + tail);
}

double activeLevelDb(const Clip &clip)
{
    // Mean power over the 20 ms blocks that hold sound, so pauses between words
    // do not make a sentence seem quieter than a single word.
    const size_t block = size_t(clip.rate / 50);
    double power = 0;
    size_t counted = 0;
    // Only whole blocks are measured, 441 samples each at 22050 Hz; a shorter remainder is left
    // out. If no block counts, the level is the -180 dB floor.
    for (size_t start = 0; start + block <= clip.samples.size(); start += block) {
        double sum = 0;
        for (size_t i = start; i < start + block; ++i)
            sum += double(clip.samples[i]) * clip.samples[i];
        // A block counts when its level is four times the silence threshold.
        if (sum / block > double(silenceThreshold) * silenceThreshold * 16) {
            power += sum;
            counted += block;
        }
    }
    return counted ? toDb(std::sqrt(power / counted)) : toDb(0);
}

void normalise(Clip &clip, double targetDb, double peakDb)
{
    if (clip.samples.empty())
        return;
    const auto [low, high] = std::minmax_element(clip.samples.begin(), clip.samples.end());
    const double peak = std::max(-double(*low), double(*high));
    // The smaller gain wins. From -30 dB to a target of -18 the gain would be about 3.98, but with
    // a peak of 0.5 and a limit of -1 dB it stops at about 1.78.
    const double gain = std::min(fromDb(targetDb - activeLevelDb(clip)), fromDb(peakDb) / peak);
    for (float &x : clip.samples)
        x = float(x * gain);
}

void fadeEnds(Clip &clip, int inMs, int outMs)
{
    auto &s = clip.samples;
    // Capped at the clip's length, so a very short clip is ramped throughout and the loops stay
    // inside it.
    const size_t in = std::min(s.size(), size_t(clip.rate) * size_t(inMs) / 1000);
    const size_t out = std::min(s.size(), size_t(clip.rate) * size_t(outMs) / 1000);
    for (size_t i = 0; i < in; ++i)
        s[i] *= float(i) / float(in);
    for (size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= float(i) / float(out);
}

void finishRecording(Clip &clip)
{
    // Trimming comes first, so that the fades land on the final ends. They are shorter than the
    // quiet kept there, 3 ms against 5 and 15 against 60, so a clip with that much quiet keeps its
    // sound unfaded.
    trimSilence(clip, 5, 60);
    normalise(clip, -18.0, -1.0);
    fadeEnds(clip, 3, 15);
}

Clip join(const std::vector<const Clip *> &clips, int pauseMs)
{
    Clip joined;
    if (clips.empty())
        return joined;
    // The first clip's rate stands for the whole: samples are appended without resampling, so the
    // clips must share one rate.
    joined.rate = clips.front()->rate;
    const size_t pause = size_t(joined.rate) * size_t(pauseMs) / 1000;
    for (const Clip *clip : clips) {
        if (!joined.samples.empty())
            joined.samples.resize(joined.samples.size() + pause, 0.0f);
        joined.samples.insert(joined.samples.end(), clip->samples.begin(), clip->samples.end());
    }
    return joined;
}
