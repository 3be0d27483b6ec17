// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Records what the audio server plays, from the default sink's monitor, inside the
// probe's own process, and places every recorded sample on the probe's clock
// (AudioTap::now()). Each block of samples is noted with its arrival time and the
// server's latency for the stream at that moment (for a monitor, the time since
// the sink played the block's first sample by its own clock, negative while it has
// rendered the block ahead of that). The server does not send a monitor's blocks
// evenly (nor, when the sink's streams change, every moment of its clock), so a
// sample is placed by the blocks around it, not by one start for the recording.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class Monitor
{
public:
    // 16-bit mono at the given rate; records until destroyed.
    explicit Monitor(int rate);
    ~Monitor();
    Monitor(const Monitor &) = delete;
    Monitor &operator=(const Monitor &) = delete;

    bool recording() const;
    int rate() const { return sampleRate; }

    // What has been recorded so far.
    std::vector<std::int16_t> samples() const;

    // The time (AudioTap::now()) at which the sink played the given sample, from
    // the blocks that hold it and the next ones (about 30 ms): their median, and
    // half their spread, in milliseconds. And what the blocks' arrival times alone
    // would say, against it.
    struct Placement
    {
        std::int64_t time = 0;
        double spreadMs = 0;
        double byArrivalMs = 0;
    };
    Placement place(std::int64_t sample) const;
    std::int64_t timeOf(std::int64_t sample) const;

    // The sample the sink played at the given time (or the next one it played).
    std::int64_t sampleAt(std::int64_t time) const;

    // Processor time the recording thread has used, in nanoseconds.
    std::int64_t threadProcessorTime() const;

    struct State;

private:
    int sampleRate;
    std::unique_ptr<State> state;
};
