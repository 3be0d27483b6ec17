// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audiotap.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <ctime>
#include <dlfcn.h>

namespace {

std::atomic<std::int64_t> first{0};

bool holdsSound(const void *data, std::size_t size)
{
    const auto *begin = static_cast<const unsigned char *>(data);
    return std::any_of(begin, begin + size, [](unsigned char byte) { return byte != 0; });
}

} // namespace

namespace AudioTap {

std::int64_t now()
{
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return std::int64_t(time.tv_sec) * 1000000000 + time.tv_nsec;
}

void arm()
{
    first = 0;
}

std::int64_t firstWrite()
{
    return first;
}

} // namespace AudioTap

// The audio library's entry point, with its own argument types reduced to what
// the call passes on (a stream, the samples, a free function, an offset, a seek mode).
extern "C" int pa_stream_write(void *stream, const void *data, std::size_t size,
                               void (*freeData)(void *), std::int64_t offset, int seek)
{
    using Write = int (*)(void *, const void *, std::size_t, void (*)(void *), std::int64_t, int);
    static const auto next = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "pa_stream_write"));
    if (data && holdsSound(data, size)) {
        std::int64_t none = 0;
        first.compare_exchange_strong(none, AudioTap::now());
    }
    return next(stream, data, size, freeData, offset, seek);
}
