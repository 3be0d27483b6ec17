// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tones.h"

#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

// One struck note: a few harmonics, each dying away faster than the one below,
// as a marimba bar or a glockenspiel does.
void addNote(Clip &clip, double start, double frequency, double length, double gain)
{
    constexpr double harmonics[][2] = {{1, 1.0}, {2, 0.35}, {3, 0.12}, {4.2, 0.06}};
    const size_t first = size_t(start * clip.rate);
    const size_t count = size_t(length * clip.rate);
    if (clip.samples.size() < first + count)
        clip.samples.resize(first + count, 0.0f);
    const double release = 0.08; // the note is damped at its end instead of cut off
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / clip.rate;
        const double envelope = std::min(1.0, t / 0.004) * std::min(1.0, (length - t) / release);
        double value = 0;
        for (const auto &[ratio, weight] : harmonics)
            value += weight * std::sin(twoPi * frequency * ratio * t) * std::exp(-t * 3.5 * ratio);
        clip.samples[first + i] += float(gain * envelope * value);
    }
}

Clip jingle(int rate)
{
    // A rising major arpeggio that lands on a chord: C5 E5 G5, then C6 over all of them.
    Clip clip{rate, {}};
    const double c5 = 523.25, e5 = 659.26, g5 = 783.99, c6 = 1046.5;
    addNote(clip, 0.00, c5, 0.9, 0.5);
    addNote(clip, 0.12, e5, 0.9, 0.5);
    addNote(clip, 0.24, g5, 0.9, 0.5);
    addNote(clip, 0.40, c6, 1.1, 0.55);
    addNote(clip, 0.40, g5, 1.1, 0.25);
    addNote(clip, 0.40, e5, 1.1, 0.25);
    return clip;
}

Clip bell(int rate)
{
    // A small hand bell: partials that are not whole multiples of the lowest one,
    // the high ones fading first, two of them slightly detuned so the tone shimmers.
    constexpr double partials[][3] = {
        // ratio, weight, seconds to fade by 1/e
        {1.00, 1.00, 0.45}, {1.003, 0.50, 0.42}, {2.76, 0.45, 0.25},
        {5.40, 0.25, 0.12}, {8.93, 0.12, 0.06},
    };
    // C6: low enough that the highest partial stays below half the sample rate.
    constexpr double fundamental = 1046.5;
    Clip clip{rate, std::vector<float>(size_t(1.6 * rate))};
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        const double t = double(i) / rate;
        const double attack = std::min(1.0, t / 0.002);
        double value = 0;
        for (const auto &[ratio, weight, fade] : partials)
            value += weight * std::sin(twoPi * fundamental * ratio * t) * std::exp(-t / fade);
        clip.samples[i] = float(attack * value);
    }
    return clip;
}

// A two-pole resonator, the formant of a vocal tract.
class Resonator
{
public:
    Resonator(double frequency, double bandwidth, int rate)
    {
        const double r = std::exp(-std::numbers::pi * bandwidth / rate);
        b1 = 2 * r * std::cos(twoPi * frequency / rate);
        b2 = -r * r;
        gain = 1 - r;
    }
    double operator()(double x)
    {
        const double y = gain * x + b1 * y1 + b2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    double b1 = 0, b2 = 0, gain = 0, y1 = 0, y2 = 0;
};

// One "woof": a rough voiced burst whose pitch jumps up and falls, through the
// formants of an open dog's mouth, with breath noise on top. Loud at once, gone
// within a fifth of a second.
void addWoof(Clip &clip, double start, double basePitch, std::minstd_rand &random)
{
    constexpr double length = 0.2;
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    Resonator formants[] = {{700, 200, clip.rate}, {1300, 260, clip.rate}, {2800, 500, clip.rate}};
    constexpr double formantWeights[] = {1.0, 0.8, 0.45};
    std::vector<double> woof(size_t(length * clip.rate));
    double phase = 0;
    for (size_t i = 0; i < woof.size(); ++i) {
        const double t = double(i) / clip.rate;
        // Up by half again in the first 25 ms, then down below where it began.
        const double contour =
            t < 0.025 ? 1 + 0.5 * t / 0.025 : 1.5 - 0.8 * (t - 0.025) / (length - 0.025);
        phase += basePitch * contour / clip.rate;
        phase -= std::floor(phase);
        const double source = (1 - 2 * phase) + 0.6 * noise(random); // rough sawtooth
        for (size_t f = 0; f < std::size(formants); ++f)
            woof[i] += formantWeights[f] * formants[f](source);
    }
    double peak = 1e-9;
    for (double x : woof)
        peak = std::max(peak, std::abs(x));
    const size_t first = size_t(start * clip.rate);
    if (clip.samples.size() < first + woof.size())
        clip.samples.resize(first + woof.size(), 0.0f);
    for (size_t i = 0; i < woof.size(); ++i) {
        const double t = double(i) / clip.rate;
        const double envelope =
            std::min(1.0, t / 0.006) * std::exp(-std::max(0.0, t - 0.035) / 0.03);
        // A little saturation gives the bark its grit.
        clip.samples[first + i] +=
            float(std::tanh(2.0 * envelope * woof[i] / peak) / std::tanh(2.0));
    }
}

Clip bark(int rate)
{
    Clip clip{rate, {}};
    std::minstd_rand random(1955); // fixed, so every build makes the same bark
    addWoof(clip, 0.0, 440, random);
    addWoof(clip, 0.30, 400, random);
    clip.samples.resize(clip.samples.size() + size_t(0.05 * rate), 0.0f);
    return clip;
}

} // namespace

std::optional<Clip> synthesise(const QString &name, int rate)
{
    if (name == QLatin1String("jingle"))
        return jingle(rate);
    if (name == QLatin1String("bell"))
        return bell(rate);
    if (name == QLatin1String("bark"))
        return bark(rate);
    return std::nullopt;
}
