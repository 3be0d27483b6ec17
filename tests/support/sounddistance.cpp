// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sounddistance.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <sndfile.h>

namespace SoundDistance {

namespace {

// Frames overlap: at 16000 samples a second each is 400 samples long and starts 160 after the one
// before.
constexpr double frameSeconds = 0.025;
constexpr double hopSeconds = 0.010;
constexpr int melBands = 26;
// The share of the previous sample taken off each one, which weakens low frequencies against high
// ones.
constexpr double preEmphasis = 0.97;
// Band energies are floored here, far under any sound the recordings hold, so that
// a quiet end does not turn into wild coefficients.
constexpr double energyFloor = 1e-8;

// In-place radix-2 FFT; data.size() is a power of two.
void fft(std::vector<std::complex<double>> &data)
{
    const size_t n = data.size();
    // Moves each value to the index with its bits reversed, the order the passes below need. j
    // counts up in reversed bits beside i: with 8 values, 1 (001) and 4 (100) change places.
    // Swapping only when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(data[i], data[j]);
    }
    // Each pass joins neighbouring transforms of half the length into one, so the lengths must
    // grow from 2 to n.
    for (size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * M_PI / double(length));
        for (size_t start = 0; start < n; start += length) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = data[start + k];
                const std::complex<double> odd = data[start + k + length / 2] * w;
                data[start + k] = even + odd;
                data[start + k + length / 2] = even - odd;
                w *= step;
            }
        }
    }
}

double toMel(double hertz)
{
    // With these constants 1000 Hz comes out at about 1000 mel.
    return 2595 * std::log10(1 + hertz / 700);
}

double fromMel(double mel)
{
    return 700 * (std::pow(10, mel / 2595) - 1);
}

// Triangular filters evenly spaced on the mel scale from 0 Hz to half the rate:
// weights[band][bin] over the bins of an FFT of fftSize points.
std::vector<std::vector<double>> melFilters(int rate, size_t fftSize)
{
    // For real samples the upper half of the spectrum mirrors the lower, so 512 points leave 257
    // bins to weigh.
    const size_t bins = fftSize / 2 + 1;
    const double top = toMel(rate / 2.0);
    std::vector<double> edges(melBands + 2); // in FFT bins, fractional
    // Band i rises from edge i to a peak at edge i + 1 and falls to edge i + 2, so 26 bands need
    // 28 edges and neighbours overlap.
    for (int i = 0; i < melBands + 2; ++i)
        edges[size_t(i)] = fromMel(top * i / (melBands + 1)) * double(fftSize) / rate;
    std::vector<std::vector<double>> weights(melBands, std::vector<double>(bins));
    for (int band = 0; band < melBands; ++band) {
        const double low = edges[size_t(band)], mid = edges[size_t(band) + 1],
                     high = edges[size_t(band) + 2];
        for (size_t bin = 0; bin < bins; ++bin) {
            const double x = double(bin);
            // The strict bounds leave out the feet of the triangle, where the weight is zero. A
            // band so narrow that no bin falls inside keeps zero weights and ends at energyFloor.
            if (x > low && x < high)
                weights[size_t(band)][bin] =
                    x <= mid ? (x - low) / (mid - low) : (high - x) / (high - mid);
        }
    }
    return weights;
}

struct SndFileCloser
{
    // Lets a unique_ptr close the file on each way out of framesOf(); it is not called for a null
    // pointer.
    void operator()(SNDFILE *file) const { sf_close(file); }
};

} // namespace

Frames framesOf(const std::vector<float> &samples, int rate)
{
    const auto frameLength = size_t(std::lround(frameSeconds * rate));
    const auto hop = size_t(std::lround(hopSeconds * rate));
    // The FFT needs a power of two no shorter than the frame: 400 samples take 512 points.
    size_t fftSize = 1;
    while (fftSize < frameLength)
        fftSize <<= 1;
    const auto filters = melFilters(rate, fftSize);

    std::vector<double> window(frameLength);
    // A Hamming window: 0.08 at both ends and 1 in the middle, so the cut edges of a frame blur
    // the spectrum less.
    for (size_t i = 0; i < frameLength; ++i)
        window[i] = 0.54 - 0.46 * std::cos(2 * M_PI * double(i) / double(frameLength - 1));

    Frames frames;
    std::vector<std::complex<double>> spectrum(fftSize);
    std::array<double, melBands> logEnergy{};
    // Only full frames count and a shorter rest is dropped: 16000 samples at that rate give 98
    // frames, and fewer than 400 give none.
    for (size_t start = 0; start + frameLength <= samples.size(); start += hop) {
        // fft() worked in place, so the old spectrum must go before the next frame; the points
        // past the frame stay zero as padding.
        std::fill(spectrum.begin(), spectrum.end(), 0.0);
        for (size_t i = 0; i < frameLength; ++i) {
            // The previous sample may lie in the frame before; only the first sample of the sound
            // has none.
            const double previous = start + i > 0 ? samples[start + i - 1] : 0.0;
            spectrum[i] = (samples[start + i] - preEmphasis * previous) * window[i];
        }
        fft(spectrum);
        for (int band = 0; band < melBands; ++band) {
            double energy = 0;
            for (size_t bin = 0; bin <= fftSize / 2; ++bin)
                energy += filters[size_t(band)][bin] * std::norm(spectrum[bin]);
            logEnergy[size_t(band)] = std::log(std::max(energy, energyFloor));
        }
        // Orthonormal DCT-II of the log band energies.
        Frame frame;
        // Coefficient 0, the sum of the log energies, is left out. Playing a sound louder adds the
        // same amount to each band above the floor, which cancels in the others, so loudness
        // hardly counts.
        for (size_t c = 1; c <= frame.size(); ++c) {
            double sum = 0;
            for (int band = 0; band < melBands; ++band)
                sum +=
                    logEnergy[size_t(band)] * std::cos(M_PI * double(c) * (band + 0.5) / melBands);
            frame[c - 1] = sum * std::sqrt(2.0 / melBands);
        }
        frames.push_back(frame);
    }
    return frames;
}

Frames framesOf(const QString &path, QString *error)
{
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, SndFileCloser> file(
        sf_open(QFile::encodeName(path).constData(), SFM_READ, &info));
    // With no file to ask, sf_strerror(nullptr) gives the reason the last open failed.
    if (!file) {
        *error = QString::fromUtf8(sf_strerror(nullptr));
        return {};
    }
    std::vector<float> interleaved(size_t(info.frames) * size_t(info.channels));
    const sf_count_t read = sf_readf_float(file.get(), interleaved.data(), info.frames);
    // Sized by the frames really read, so a file that ends early adds no false silence.
    std::vector<float> mono(static_cast<size_t>(read));
    for (size_t frame = 0; frame < mono.size(); ++frame) {
        float sum = 0;
        for (int channel = 0; channel < info.channels; ++channel)
            sum += interleaved[frame * size_t(info.channels) + size_t(channel)];
        // The mean, not the sum, keeps stereo at the same level as mono.
        mono[frame] = sum / float(info.channels);
    }
    Frames frames = framesOf(mono, info.samplerate);
    if (frames.empty())
        *error = QStringLiteral("shorter than one frame");
    return frames;
}

double distance(const Frames &a, const Frames &b)
{
    // Nothing can be aligned with an empty sound, so it is further away than any real one.
    if (a.empty() || b.empty())
        return std::numeric_limits<double>::infinity();
    const auto apart = [](const Frame &x, const Frame &y) {
        double sum = 0;
        for (size_t c = 0; c < x.size(); ++c)
            sum += (x[c] - y[c]) * (x[c] - y[c]);
        return std::sqrt(sum);
    };
    // cost[i][j]: the cheapest alignment of a[0..i] with b[0..j], kept one row at a time.
    const double none = std::numeric_limits<double>::infinity();
    std::vector<double> previous(b.size(), none), current(b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = 0; j < b.size(); ++j) {
            const double d = apart(a[i], b[j]);
            if (i == 0 && j == 0) {
                // Diagonal steps, and the start, count twice and sideways steps once, so each path
                // weighs a.size() + b.size(). With 3 and 4 frames: 2 for the start, 4 for two
                // diagonals and 1 for a side step make 7. Dividing by that sum at the end makes
                // sounds of different lengths comparable.
                current[j] = 2 * d;
                continue;
            }
            double best = none;
            if (i > 0 && j > 0)
                best = previous[j - 1] + 2 * d;
            if (i > 0)
                best = std::min(best, previous[j] + d);
            if (j > 0)
                best = std::min(best, current[j - 1] + d);
            current[j] = best;
        }
        // The finished row becomes previous, which is why the result is read from there after the
        // loop; the other row is overwritten from its start.
        std::swap(previous, current);
    }
    return previous.back() / double(a.size() + b.size());
}

} // namespace SoundDistance
