// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "heard.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Silence as the server plays it for a stream that has nothing to give: zeros,
// give or take the rounding of its mixing.
constexpr int silent = 2;

// Samples in runs of silence of at least `shortest` in [from, to), and how many runs.
std::int64_t silenceIn(const Samples &samples, std::int64_t from, std::int64_t to,
                       std::int64_t shortest, int *runs)
{
    std::int64_t total = 0;
    std::int64_t run = 0;
    const std::int64_t stop = std::min<std::int64_t>(to, std::int64_t(samples.size()));
    for (std::int64_t i = std::max<std::int64_t>(from, 0); i <= stop; ++i) {
        if (i < stop && std::abs(samples[i]) <= silent) {
            ++run;
            continue;
        }
        if (run >= shortest) {
            total += run;
            ++*runs;
        }
        run = 0;
    }
    return total;
}

class Follower
{
public:
    Follower(const Samples &recording, std::int64_t to, const Samples &file, int rate)
        : heard(recording), end(std::min<std::int64_t>(to, std::int64_t(recording.size()))),
          file(file), block(rate / 1000), millisecond(rate / 1000)
    {}

    // True when the file's block at `at` is found at recording sample at + lag.
    // The two must be the same samples, give or take a rounding.
    bool matches(std::int64_t at, std::int64_t lag) const
    {
        const std::int64_t from = at + lag;
        if (from < 0 || from + block > end || at + block > std::int64_t(file.size()))
            return false;
        std::int64_t energy = 0;
        for (int i = 0; i < block; ++i)
            energy += std::int64_t(file[at + i]) * file[at + i];
        const std::int64_t allowed = energy / 1000 + std::int64_t(block) * silent * silent;
        std::int64_t error = 0;
        for (int i = 0; i < block && error <= allowed; ++i) {
            const std::int64_t difference = std::int64_t(heard[from + i]) - file[at + i];
            error += difference * difference;
        }
        return error <= allowed;
    }

    // The matching lag nearest `lag` within [lag - before, lag + after], nearest first.
    bool search(std::int64_t at, std::int64_t &lag, std::int64_t before, std::int64_t after) const
    {
        for (std::int64_t distance = 0; distance <= std::max(before, after); ++distance) {
            if (distance <= after && matches(at, lag + distance)) {
                lag += distance;
                return true;
            }
            if (distance > 0 && distance <= before && matches(at, lag - distance)) {
                lag -= distance;
                return true;
            }
        }
        return false;
    }

    bool quiet(std::int64_t at) const
    {
        const std::int64_t stop = std::min<std::int64_t>(at + block, std::int64_t(file.size()));
        return std::all_of(file.begin() + at, file.begin() + stop,
                           [](std::int16_t sample) { return std::abs(sample) < audible; });
    }

    const Samples &heard;
    const std::int64_t end;
    const Samples &file;
    const int block;
    const int millisecond;
};

std::int64_t firstLoudOf(const Samples &samples)
{
    const auto loud = std::find_if(samples.begin(), samples.end(),
                                   [](std::int16_t sample) { return std::abs(sample) > audible; });
    return loud - samples.begin();
}

std::int64_t lastLoudOf(const Samples &samples)
{
    const auto loud = std::find_if(samples.rbegin(), samples.rend(),
                                   [](std::int16_t sample) { return std::abs(sample) > audible; });
    return samples.rend() - loud - 1;
}

} // namespace

std::int64_t firstAudible(const Samples &samples, std::int64_t from, std::int64_t to)
{
    for (std::int64_t i = std::max<std::int64_t>(from, 0);
         i < std::min<std::int64_t>(to, std::int64_t(samples.size())); ++i) {
        if (std::abs(samples[i]) > audible)
            return i;
    }
    return -1;
}

std::int64_t lastSound(const Samples &samples, std::int64_t from, std::int64_t to)
{
    for (std::int64_t i = std::min<std::int64_t>(to, std::int64_t(samples.size())) - 1;
         i >= std::max<std::int64_t>(from, 0); --i) {
        if (std::abs(samples[i]) > silent)
            return i;
    }
    return -1;
}

HeardSound hear(const Samples &recording, std::int64_t from, std::int64_t to, const Samples &file,
                int rate)
{
    HeardSound sound;
    const Follower follow(recording, to, file, rate);
    const std::int64_t first = firstLoudOf(file);
    const std::int64_t last = lastLoudOf(file);
    if (first > last)
        return sound;
    const auto ms = [rate](std::int64_t samples) { return double(samples) * 1000 / rate; };

    // The sound's start: the first of its blocks found after `from` from which the
    // recording follows the file steadily. A new stream's first milliseconds reach
    // the monitor only in part (the sink takes it up by rendering again what it had
    // rendered ahead), and in a voiced sound a part can match a pitch period off.
    constexpr int steadyBlocks = 10;
    const auto steady = [&](std::int64_t start, std::int64_t lag) {
        for (int i = 1; i < steadyBlocks; ++i) {
            const std::int64_t next = start + i * follow.block;
            if (!follow.quiet(next) && !follow.matches(next, lag))
                return false;
        }
        return true;
    };
    std::int64_t at = first;
    std::int64_t lag = 0;
    for (int tries = 0; tries < 200 && !sound.found; ++tries) {
        lag = from - at;
        sound.found = follow.search(at, lag, 0, follow.end - from) && steady(at, lag);
        if (!sound.found)
            at += follow.block;
    }
    if (!sound.found)
        return sound;
    sound.unheardStartMs = ms(at - first);
    sound.start = lag;
    sound.firstLoud = lag + first;
    const std::int64_t startLag = lag;
    const std::int64_t heardFrom = at + lag;
    at += follow.block;

    // Then block after block: where the next one is not where the last one ended,
    // the recording gained (silence, or samples played twice) or lost samples. A
    // block that holds the change itself matches neither way and is passed over.
    std::int64_t matchedEnd = at + lag; // the recording's sample after the last match
    bool takenOver = false;
    for (; at + follow.block <= last + 1; at += follow.block) {
        if (at + lag + follow.block > follow.end) {
            takenOver = true; // a newer sound took over
            break;
        }
        if (follow.quiet(at))
            continue;
        if (follow.matches(at, lag)) {
            matchedEnd = at + lag + follow.block;
            continue;
        }
        std::int64_t found = lag;
        const std::int64_t near = 5 * follow.millisecond;
        if (!follow.search(at, found, near, near) &&
            !follow.search(at, found, 100 * follow.millisecond, follow.end - (at + lag)))
            continue;
        int runs = 0;
        const std::int64_t silence = silenceIn(recording, matchedEnd, at + found, 2, &runs);
        const std::int64_t other = found - lag - silence;
        if (other > 0)
            sound.repeatedMs += ms(other);
        if (other < 0)
            sound.lostMs += ms(-other);
        if (other != 0)
            ++sound.jumps;
        lag = found;
        matchedEnd = at + lag + follow.block;
    }
    if (!takenOver)
        sound.missingMs +=
            ms(std::max<std::int64_t>(0, last + 1 - (matchedEnd - lag) - follow.block));

    // Every silence of 1 ms or more between the first match and the last, less
    // those the file has there itself.
    int heardRuns = 0;
    int fileRuns = 0;
    const std::int64_t heardSilence =
        silenceIn(recording, heardFrom, matchedEnd, follow.millisecond, &heardRuns);
    const std::int64_t fileSilence =
        silenceIn(file, heardFrom - startLag, matchedEnd - lag, follow.millisecond, &fileRuns);
    sound.gaps = std::max(0, heardRuns - fileRuns);
    sound.gapMs = std::max(0.0, ms(heardSilence - fileSilence));
    sound.stretchMs = ms(lag - startLag);
    return sound;
}
