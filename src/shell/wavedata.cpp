// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wavedata.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <memory>
#include <sndfile.h>

namespace {

struct SndFileCloser
{
    void operator()(SNDFILE *file) const { sf_close(file); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

WaveData failure(const QString &why)
{
    WaveData wave;
    wave.error = why;
    return wave;
}

// The decoder quietly plays what is there of a wave file cut short, so the RIFF
// chunks are walked here: a data chunk that declares more bytes than the file
// holds means the file is damaged. (Writers that could not know the length when
// they began mark it 0 or 0xffffffff; such a file is taken as it is.)
QString cutShort(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return {};
    qint64 offset = 12;
    char chunk[8];
    while (file.seek(offset) && file.read(chunk, 8) == 8) {
        const quint32 declared = qFromLittleEndian<quint32>(chunk + 4);
        if (QByteArrayView(chunk, 4) == "data") {
            const qint64 holds = size - offset - 8;
            if (declared != 0 && declared != 0xffffffffu && declared > holds)
                return QStringLiteral("the file is cut short: it holds %1 of the %2 bytes of "
                                      "sound that its header declares")
                    .arg(holds)
                    .arg(declared);
            return {};
        }
        offset += 8 + qint64(declared) + (declared & 1);
    }
    return {};
}

} // namespace

WaveData decodeWave(const QString &filePath, int maxSeconds)
{
    SF_INFO info{};
    SndFilePtr file(sf_open(QFile::encodeName(filePath).constData(), SFM_READ, &info));
    if (!file)
        return failure(QString::fromLocal8Bit(sf_strerror(nullptr)));
    if (const QString damage = cutShort(filePath); !damage.isEmpty())
        return failure(damage);
    if (info.samplerate < 1000 || info.samplerate > 384000 || info.channels < 1 ||
        info.channels > 8)
        return failure(QStringLiteral("unsupported sample rate or channel count"));

    WaveData wave;
    wave.sampleRate = info.samplerate;
    wave.channels = info.channels;

    // Read in blocks until the data ends rather than trusting the frame count of
    // the header, which a damaged file may get wrong in either direction.
    const qint64 maxFrames = qint64(maxSeconds) * info.samplerate;
    constexpr sf_count_t blockFrames = 4096;
    std::vector<float> block(size_t(blockFrames) * size_t(info.channels));
    qint64 frames = 0;
    for (;;) {
        const sf_count_t got = sf_readf_float(file.get(), block.data(), blockFrames);
        if (got <= 0)
            break;
        frames += got;
        if (frames > maxFrames)
            return failure(QStringLiteral("longer than %1 seconds").arg(maxSeconds));
        wave.samples.insert(wave.samples.end(), block.begin(), block.begin() + got * info.channels);
    }
    if (sf_error(file.get()) != SF_ERR_NO_ERROR)
        return failure(QString::fromLocal8Bit(sf_strerror(file.get())));
    if (wave.samples.empty())
        return failure(QStringLiteral("the file holds no sound"));
    return wave;
}

QByteArray toPcm16(const WaveData &wave, int sampleRate, int channels)
{
    if (!wave.ok() || sampleRate <= 0 || channels <= 0)
        return {};
    const qint64 inFrames = wave.frames();
    const qint64 outFrames = inFrames * sampleRate / wave.sampleRate;
    QByteArray pcm(outFrames * channels * qsizetype(sizeof(qint16)), Qt::Uninitialized);
    auto *out = reinterpret_cast<qint16 *>(pcm.data());

    const double step = double(wave.sampleRate) / sampleRate;
    for (qint64 frame = 0; frame < outFrames; ++frame) {
        // Linear interpolation between the two nearest input frames.
        const double position = frame * step;
        const qint64 left = std::min<qint64>(qint64(position), inFrames - 1);
        const qint64 right = std::min<qint64>(left + 1, inFrames - 1);
        const float weight = float(position - double(left));
        for (int channel = 0; channel < channels; ++channel) {
            // Mono is spread to every output channel; extra input channels are dropped.
            const int source = std::min(channel, wave.channels - 1);
            const float a = wave.samples[size_t(left * wave.channels + source)];
            const float b = wave.samples[size_t(right * wave.channels + source)];
            const float value = std::clamp(a + (b - a) * weight, -1.0f, 1.0f);
            *out++ = qint16(std::lrint(value * 32767.0f));
        }
    }
    return pcm;
}
