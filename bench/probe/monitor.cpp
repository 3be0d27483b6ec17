// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "monitor.h"

#include "audiotap.h"

#include <algorithm>
#include <ctime>
#include <mutex>
#include <pulse/pulseaudio.h>

// Captures the default sink's monitor through PulseAudio's threaded main loop and converts between
// sample positions and clock times. The constructor connects the context and then the stream,
// holding the loop's lock and sleeping until onContext or onStream signals an outcome. From then
// on onRead, on the loop's own thread, appends samples and adds one entry per block to three
// parallel vectors, so an index means the same block in each. The query methods read these under
// the State's mutex, which is separate from the loop's lock.
struct Monitor::State
{
    pa_threaded_mainloop *loop = nullptr;
    pa_context *context = nullptr;
    pa_stream *stream = nullptr;
    bool ready = false;
    int rate = 0;

    mutable std::mutex lock;
    std::vector<std::int16_t> samples;
    // Each block: its first sample, and the time of that sample, from the latency
    // and from the arrival time alone.
    std::vector<std::int64_t> firsts;
    std::vector<std::int64_t> starts;
    std::vector<std::int64_t> arrivals;
    std::int64_t threadTime = 0;

    // Multiplies before dividing to keep precision: 240 samples at 48000 Hz give exactly 5,000,000
    // ns. The product fits 64 bits for about 9.2 billion samples, some 53 hours at that rate.
    std::int64_t nanoseconds(std::int64_t count) const { return count * 1'000'000'000 / rate; }
};

namespace {

using State = Monitor::State;

// Takes a copy because nth_element reorders its input. With an even count the upper middle value
// wins: 10, 20, 30, 40 gives 30.
std::int64_t median(std::vector<std::int64_t> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// How many blocks, from the one that holds a sample on, place it: about 30 ms.
constexpr std::size_t placingBlocks = 64;

void onContext(pa_context *context, void *data)
{
    auto *state = static_cast<State *>(data);
    const pa_context_state_t now = pa_context_get_state(context);
    // Failure has to signal too, or the constructor would wait for a ready state that no longer
    // comes. The states in between wake nobody.
    if (now == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(now))
        pa_threaded_mainloop_signal(state->loop, 0);
}

void onStream(pa_stream *stream, void *data)
{
    auto *state = static_cast<State *>(data);
    const pa_stream_state_t now = pa_stream_get_state(stream);
    if (now == PA_STREAM_READY || !PA_STREAM_IS_GOOD(now))
        pa_threaded_mainloop_signal(state->loop, 0);
}

// Runs on the recording thread for every block the server sends.
void onRead(pa_stream *stream, std::size_t, void *data)
{
    auto *state = static_cast<State *>(data);
    const void *bytes = nullptr;
    std::size_t size = 0;
    // One callback may find several blocks queued, so this drains them. A size of zero means the
    // buffer is empty, and then nothing may be dropped; a hole has a size but null bytes and must
    // be dropped like data.
    while (pa_stream_peek(stream, &bytes, &size) == 0 && size > 0) {
        // Read before taking the mutex, so that waiting for a query to finish does not count as
        // lateness.
        const std::int64_t arrived = AudioTap::now();
        // Until the block is dropped, the stream's latency is that of its first sample.
        pa_usec_t latency = 0;
        int negative = 0;
        const bool timed = pa_stream_get_latency(stream, &latency, &negative) == 0;
        {
            const std::lock_guard guard(state->lock);
            const auto first = std::int64_t(state->samples.size());
            const std::size_t count = size / 2;
            if (bytes) {
                const auto *begin = static_cast<const std::int16_t *>(bytes);
                state->samples.insert(state->samples.end(), begin, begin + count);
            } else {
                // The hole still takes up its samples, which keeps later positions in step with
                // the stream's time.
                state->samples.resize(state->samples.size() + count); // a hole: silence
            }
            // Assumes the block's last sample was played just as it arrived: 240 samples at 48000
            // Hz put the first one 5 ms earlier.
            const std::int64_t byArrival = arrived - state->nanoseconds(std::int64_t(count));
            // PulseAudio gives microseconds and a separate sign. A negative latency of 3000
            // becomes -3,000,000 ns, which puts the start 3 ms after the arrival.
            const std::int64_t since = std::int64_t(latency) * 1000 * (negative ? -1 : 1);
            state->firsts.push_back(first);
            // The latency call fails while the stream has no timing data yet; the arrival estimate
            // then fills the entry.
            state->starts.push_back(timed ? arrived - since : byArrival);
            state->arrivals.push_back(byArrival);
        }
        pa_stream_drop(stream);
    }
    // This clock counts the calling thread, so it is read here and stored for other threads, who
    // see the value as of the latest callback.
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    const std::lock_guard guard(state->lock);
    state->threadTime = std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

Monitor::Monitor(int rate) : sampleRate(rate), state(std::make_unique<State>())
{
    state->rate = rate;
    state->loop = pa_threaded_mainloop_new();
    state->context =
        pa_context_new(pa_threaded_mainloop_get_api(state->loop), "benchmark recorder");
    pa_context_set_state_callback(state->context, onContext, state.get());
    // Taken before the loop starts, so no state change can slip in between checking the state and
    // waiting. The wait releases the lock while it sleeps.
    pa_threaded_mainloop_lock(state->loop);
    pa_threaded_mainloop_start(state->loop);
    if (pa_context_connect(state->context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) == 0) {
        while (PA_CONTEXT_IS_GOOD(pa_context_get_state(state->context)) &&
               pa_context_get_state(state->context) != PA_CONTEXT_READY)
            pa_threaded_mainloop_wait(state->loop);
    }
    if (pa_context_get_state(state->context) == PA_CONTEXT_READY) {
        const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, std::uint32_t(rate), 1};
        state->stream = pa_stream_new(state->context, "monitor", &sampleFormat, nullptr);
        pa_stream_set_state_callback(state->stream, onStream, state.get());
        pa_stream_set_read_callback(state->stream, onRead, state.get());
        // Small blocks: they bound how late a block's arrival can be, and the sink
        // renders in blocks no larger than its listeners ask for.
        pa_buffer_attr attributes{};
        attributes.maxlength = std::uint32_t(-1);
        attributes.tlength = attributes.prebuf = attributes.minreq = std::uint32_t(-1);
        // 5 ms of sound, which at 48000 Hz is 240 samples or 480 bytes.
        attributes.fragsize = std::uint32_t(pa_usec_to_bytes(5000, &sampleFormat));
        // Automatic updates refresh the timing data regularly, and interpolation estimates the
        // latency between them, so onRead can ask for each block without a round trip to the
        // server.
        const auto flags = pa_stream_flags_t(
            PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
        if (pa_stream_connect_record(state->stream, "@DEFAULT_MONITOR@", &attributes, flags) == 0) {
            while (PA_STREAM_IS_GOOD(pa_stream_get_state(state->stream)) &&
                   pa_stream_get_state(state->stream) != PA_STREAM_READY)
                pa_threaded_mainloop_wait(state->loop);
        }
        state->ready = pa_stream_get_state(state->stream) == PA_STREAM_READY;
    }
    pa_threaded_mainloop_unlock(state->loop);
}

Monitor::~Monitor()
{
    pa_threaded_mainloop_lock(state->loop);
    if (state->stream) {
        pa_stream_disconnect(state->stream);
        pa_stream_unref(state->stream);
    }
    pa_context_disconnect(state->context);
    pa_context_unref(state->context);
    // Stopping joins the loop's thread, which may need this lock to finish, so it must be released
    // first. The State outlives the loop, as members are destroyed after this body.
    pa_threaded_mainloop_unlock(state->loop);
    pa_threaded_mainloop_stop(state->loop);
    pa_threaded_mainloop_free(state->loop);
}

bool Monitor::recording() const
{
    return state->ready;
}

std::vector<std::int16_t> Monitor::samples() const
{
    const std::lock_guard guard(state->lock);
    return state->samples;
}

Monitor::Placement Monitor::place(std::int64_t sample) const
{
    const std::lock_guard guard(state->lock);
    Placement placement;
    const std::size_t count = state->firsts.size();
    if (count == 0)
        return placement;
    // The block before the first one that starts later holds the sample: with firsts 0, 240, 480,
    // sample 300 finds index 2 and so starts from block 1. A sample past the end uses the last
    // block.
    const auto after = std::upper_bound(state->firsts.begin(), state->firsts.end(), sample);
    const std::size_t from = after == state->firsts.begin() ? 0 : after - state->firsts.begin() - 1;
    std::vector<std::int64_t> offsets;
    std::vector<std::int64_t> byArrival;
    for (std::size_t block = from; block < std::min(count, from + placingBlocks); ++block) {
        // Taking off the block's position leaves the time at which sample 0 would have played,
        // which makes blocks comparable. A block starting at sample 480 and 10 ms after T gives T
        // at 48000 Hz.
        offsets.push_back(state->starts[block] - state->nanoseconds(state->firsts[block]));
        byArrival.push_back(state->arrivals[block] - state->nanoseconds(state->firsts[block]));
    }
    const auto [low, high] = std::minmax_element(offsets.begin(), offsets.end());
    const std::int64_t offset = median(offsets);
    placement.time = offset + state->nanoseconds(sample);
    // Halves the range and converts to milliseconds in one step: 3,000,000 ns becomes 1.5.
    placement.spreadMs = double(*high - *low) / 2e6;
    placement.byArrivalMs = double(median(byArrival) - offset) / 1e6;
    return placement;
}

std::int64_t Monitor::timeOf(std::int64_t sample) const
{
    return place(sample).time;
}

std::int64_t Monitor::sampleAt(std::int64_t time) const
{
    const std::lock_guard guard(state->lock);
    const auto after = std::upper_bound(state->starts.begin(), state->starts.end(), time);
    // The time lies before the first block, or nothing is recorded yet.
    if (after == state->starts.begin())
        return 0;
    const std::size_t block = after - state->starts.begin() - 1;
    const std::int64_t sample =
        state->firsts[block] + (time - state->starts[block]) * sampleRate / 1'000'000'000;
    // A time in a gap between two blocks would count past the earlier one, so it is held to the
    // next block's first sample. The last block has no such limit, and the result may lie beyond
    // what is recorded.
    return block + 1 < state->firsts.size() ? std::min(sample, state->firsts[block + 1]) : sample;
}

std::int64_t Monitor::threadProcessorTime() const
{
    const std::lock_guard guard(state->lock);
    return state->threadTime;
}
