// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Compares a sound as the audio server's monitor heard it with the file it was
// played from, sample for sample. The course hands the server samples at the
// sink's own rate, so a sound that is heard whole is the file's samples, unchanged,
// one after another; the comparison follows the file through the recording in
// 1 ms blocks and notes every place where the recording stops matching it.
#pragma once

#include <cstdint>
#include <vector>

using Samples = std::vector<std::int16_t>;

// Louder than this is audible: about -46 dB, below the breath noise of the recordings.
constexpr int audible = 164;

struct HeardSound
{
    bool found = false;
    // The recording's samples that hold the file's first one and its first audible
    // one, or would, where the start of the sound is not heard.
    std::int64_t start = 0;
    std::int64_t firstLoud = 0;
    // The start not heard: the monitor shows a new stream from where the sink took
    // it up again after rendering ahead without it, a few milliseconds in.
    double unheardStartMs = 0;
    int gaps = 0; // silences of 1 ms or more that the file does not have
    double gapMs = 0;
    int jumps = 0; // places where samples were lost or repeated (not silence)
    double lostMs = 0;
    double repeatedMs = 0;
    double missingMs = 0; // the file's end not found in the recording
    double stretchMs = 0; // heard length minus the file's
};

// The sound that starts at or after the recording's sample `from`, followed up to
// `to` (a newer sound, or the end); `file` is at the recording's rate and mono.
HeardSound hear(const Samples &recording, std::int64_t from, std::int64_t to, const Samples &file,
                int rate);

// The first audible sample in [from, to), or -1.
std::int64_t firstAudible(const Samples &samples, std::int64_t from, std::int64_t to);

// The last sample before `to` that is not silence, or -1.
std::int64_t lastSound(const Samples &samples, std::int64_t from, std::int64_t to);
