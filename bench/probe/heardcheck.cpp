// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks the benchmark's own ear: plays a test sound with known faults through
// the audio server as a plain stream, records the sink's monitor as the course's
// probe does, and tells whether the comparison finds exactly those faults.
// Prints "heardcheck\t<case>\t1" for a case found as made, 0 otherwise.
#include "audiotap.h"
#include "heard.h"
#include "monitor.h"
#include "probe.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <pulse/simple.h>
#include <random>
#include <thread>

namespace {

// Builds one noisy tone and five variants of it, one unchanged and four damaged in a known way.
// Each is played in turn while one monitor records throughout, and the clock time before each play
// marks where its stretch of the recording begins. Only afterwards does hear() compare each
// stretch with the undamaged tone, so the damage shows up as gaps, jumps or stretch to set against
// the expected figures.
constexpr int rate = 44100;
// Samples in a millisecond, cut from 44.1 to 44, the same block length that hear() uses at this
// rate.
constexpr int ms = rate / 1000;

// A rising tone with noise: no two milliseconds of it alike.
Samples testSound()
{
    Samples sound(rate * 3 / 2);
    std::mt19937 noise(1);
    double phase = 0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        // Adding up the phase lets the pitch climb from 200 to 1000 Hz without a click. The fixed
        // noise seed gives the same sound in each run.
        phase += 2 * M_PI * (200 + 800.0 * double(i) / double(sound.size())) / rate;
        // The cast comes before the subtraction because noise() is unsigned and would wrap below
        // zero.
        sound[i] = std::int16_t(6000 * std::sin(phase) + double(noise() % 2000) - 1000);
    }
    return sound;
}

// Fields left out of expected stay 0, meaning no such fault; its found flag is not compared.
struct Case
{
    const char *name;
    Samples played;
    HeardSound expected;
};

std::vector<Case> cases(const Samples &sound)
{
    const auto part = [&sound](std::size_t from, std::size_t to) {
        return Samples(sound.begin() + std::ptrdiff_t(from), sound.begin() + std::ptrdiff_t(to));
    };
    const auto join = [](std::initializer_list<Samples> parts) {
        Samples all;
        for (const Samples &piece : parts)
            all.insert(all.end(), piece.begin(), piece.end());
        return all;
    };
    // Parentheses matter: braces would make a vector of two samples, 88 and 0.
    const Samples silence(2 * ms, 0);
    const std::size_t end = sound.size();
    std::vector<Case> all;
    all.push_back({"whole", sound, {}});
    all.push_back({"two 2 ms silences",
                   join({part(0, 8000), silence, part(8000, 16000), silence, part(16000, end)}),
                   {.gaps = 2, .gapMs = 4, .stretchMs = 4}});
    all.push_back({"two 1 ms cuts",
                   join({part(0, 10000), part(10000 + ms, 20000), part(20000 + ms, end)}),
                   {.jumps = 2, .lostMs = 2, .stretchMs = -2}});
    // Samples 19868 to 19999 are heard again before the sound goes on, so it runs 132 samples
    // longer.
    all.push_back({"3 ms played twice",
                   join({part(0, 20000), part(20000 - 3 * ms, end)}),
                   {.jumps = 1, .repeatedMs = 3, .stretchMs = 3}});
    // Overwrites samples instead of inserting them, so the length is unchanged and no stretch is
    // expected. The 44 zeros are just enough to count as a gap.
    all.push_back({"1 ms silenced",
                   join({part(0, 30000), Samples(ms, 0), part(30000 + ms, end)}),
                   {.gaps = 1, .gapMs = 1}});
    return all;
}

void play(const Samples &samples)
{
    const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, rate, 1};
    pa_simple *stream = pa_simple_new(nullptr, "heardcheck", PA_STREAM_PLAYBACK, nullptr,
                                      "test sound", &sampleFormat, nullptr, nullptr, nullptr);
    if (!stream)
        return;
    pa_simple_write(stream, samples.data(), samples.size() * 2, nullptr);
    // Waits until the sound has been played out; freeing the stream earlier could cut off its end.
    pa_simple_drain(stream, nullptr);
    pa_simple_free(stream);
}

bool near(double a, double b)
{
    // Absorbs the truncated millisecond: two silences of 88 samples measure 3.99 ms, not 4.
    return std::abs(a - b) < 0.1;
}

} // namespace

int main()
{
    const Samples sound = testSound();
    const std::vector<Case> all = cases(sound);
    const Monitor monitor(rate);
    if (!monitor.recording())
        return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::vector<std::int64_t> starts;
    for (const Case &test : all) {
        starts.push_back(AudioTap::now());
        play(test.played);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    const std::int64_t end = AudioTap::now();
    const Samples recording = monitor.samples();
    for (std::size_t index = 0; index < all.size(); ++index) {
        const HeardSound &want = all[index].expected;
        // Each search stops where the next case starts, so a case cannot match its neighbour's
        // sound.
        const HeardSound got =
            hear(recording, monitor.sampleAt(starts[index]),
                 monitor.sampleAt(index + 1 < all.size() ? starts[index + 1] : end), sound, rate);
        const bool found = got.found && got.gaps == want.gaps && near(got.gapMs, want.gapMs) &&
                           got.jumps == want.jumps && near(got.lostMs, want.lostMs) &&
                           near(got.repeatedMs, want.repeatedMs) &&
                           near(got.stretchMs, want.stretchMs) && near(got.missingMs, 0);
        Probe::report(QStringLiteral("heardcheck"), QLatin1String(all[index].name), found ? 1 : 0);
    }
    return 0;
}
