// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sees every block of samples that the program hands to the audio server. The
// probes are linked with their symbols exported, so the audio library's own call
// to pa_stream_write lands here first, is noted with the time, and goes on.
#pragma once

#include <cstdint>

namespace AudioTap {

// Monotonic nanoseconds, the clock every probe measures with.
std::int64_t now();

// Forgets what was seen; the next write after this is the one firstWrite() reports.
void arm();

// The time of the first write since arm() that held a sample other than silence,
// or 0 while there has been none.
std::int64_t firstWrite();

} // namespace AudioTap
