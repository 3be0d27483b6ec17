// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wavedata.h"

#include "regularfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <memory>
#include <sndfile.h>
#include <thread>
#include <unistd.h>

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

// Far more than any recording of the course needs, teacher's or not: a minute of
// 24-bit stereo at 96 kHz takes 35 MB.
constexpr qint64 maxWaveBytes = 64 * 1024 * 1024;
// What decoding holds at most, whatever the file's rate: 64 MB of samples.
constexpr qint64 maxHeldSamples = 16 * 1024 * 1024;
// The output plays two channels at the most; the rest are dropped as they are read.
constexpr int keptChannels = 2;
// More chunks than any wave file has before its sound.
constexpr int maxChunks = 4096;

quint32 chunkSize(const char *header)
{
    return qFromLittleEndian<quint32>(header + 4);
}

bool readAt(int fd, qint64 offset, char *into, qint64 bytes)
{
    return ::pread(fd, into, size_t(bytes), off_t(offset)) == bytes;
}

// The chunks inside a LIST chunk: whole chunks, one after the other, that fill it
// exactly (the last may leave out its pad byte).
bool listFits(int fd, qint64 start, qint64 end)
{
    char header[8];
    qint64 offset = start;
    for (int chunks = 0; offset < end; ++chunks) {
        if (chunks == maxChunks || offset + 8 > end || !readAt(fd, offset, header, 8))
            return false;
        offset += 8 + chunkSize(header) + (chunkSize(header) & 1);
    }
    return offset == end || offset == end + 1;
}

// What of a file the decoder is given to read, or why it is not given any.
struct Readable
{
    QString damage;
    qint64 bytes = 0;
};

// The decoder quietly plays what is there of a wave file cut short, and some
// broken chunk structures send it round in circles for ever, so the RIFF chunks
// are walked here first: every chunk before the sound must lie inside the file, a
// list chunk must be made of whole chunks, the sound must be there, and a data chunk that declares
// more bytes than the file holds means the file is damaged. (Writers that could not know the length
// when they began mark it 0 or 0xffffffff; such a file is taken as it is.) The decoder reads no
// further than the end of the sound: what follows it is only ever notes about the recording, and a
// broken chunk there would send the decoder round just the same. Files of other forms are left to
// the decoder whole.
Readable readable(int fd, qint64 size)
{
    char head[12];
    if (!readAt(fd, 0, head, 12) || QByteArrayView(head, 4) != "RIFF" ||
        QByteArrayView(head + 8, 4) != "WAVE")
        return {{}, size};
    const QString runsPast = QStringLiteral("the file is damaged: a part of it runs past its end");
    qint64 offset = 12;
    char chunk[12];
    for (int chunks = 0; readAt(fd, offset, chunk, 8); ++chunks) {
        if (chunks == maxChunks)
            return {QStringLiteral("the file is damaged: it has too many parts"), 0};
        const quint32 declared = chunkSize(chunk);
        const qint64 holds = size - offset - 8;
        if (QByteArrayView(chunk, 4) == "data") {
            if (declared == 0 || declared == 0xffffffffu)
                return {{}, size};
            if (declared > holds)
                return {QStringLiteral("the file is cut short: it holds %1 of the %2 bytes of "
                                       "sound that its header declares")
                            .arg(holds)
                            .arg(declared),
                        0};
            return {{}, std::min(size, offset + 8 + qint64(declared) + (declared & 1))};
        }
        if (declared > holds)
            return {runsPast, 0};
        if (QByteArrayView(chunk, 4) == "LIST" &&
            (declared < 4 || !listFits(fd, offset + 12, offset + 8 + declared)))
            return {runsPast, 0};
        offset += 8 + qint64(declared) + (declared & 1);
    }
    return {QStringLiteral("the file holds no sound"), 0};
}

// The file as the decoder reads it. Once its caller has given up on it, a decoder
// lost in a damaged file is stopped at its next read: the thread then sleeps until
// the program ends, rather than keeping a processor busy.
struct DecodedFile
{
    RegularFile::Opened opened;
    const std::atomic<bool> *stop;
    sf_count_t position = 0;
    sf_count_t end = opened.size; // what the decoder may read of it

    static DecodedFile &of(void *data) { return *static_cast<DecodedFile *>(data); }

    static sf_count_t length(void *data) { return of(data).end; }
    static sf_count_t seek(sf_count_t offset, int whence, void *data)
    {
        DecodedFile &file = of(data);
        const sf_count_t base = whence == SEEK_SET   ? 0
                                : whence == SEEK_CUR ? file.position
                                                     : file.end;
        if (base + offset < 0)
            return -1;
        return file.position = base + offset;
    }
    static sf_count_t read(void *into, sf_count_t bytes, void *data)
    {
        DecodedFile &file = of(data);
        while (file.stop && file.stop->load())
            std::this_thread::sleep_for(std::chrono::hours(1));
        bytes = std::clamp<sf_count_t>(file.end - file.position, 0, bytes);
        if (bytes == 0)
            return 0;
        const ssize_t got =
            ::pread(file.opened.file.get(), into, size_t(bytes), off_t(file.position));
        if (got <= 0)
            return 0;
        file.position += got;
        return got;
    }
    static sf_count_t write(const void *, sf_count_t, void *) { return 0; }
    static sf_count_t tell(void *data) { return of(data).position; }
};

} // namespace

WaveData decodeWave(const QString &filePath, int maxSeconds, const std::atomic<bool> *stop)
{
    DecodedFile source{RegularFile::open(filePath, maxWaveBytes), stop};
    if (!source.opened.ok())
        return failure(source.opened.error);
    const Readable sound = readable(source.opened.file.get(), source.opened.size);
    if (!sound.damage.isEmpty())
        return failure(sound.damage);
    source.end = sound.bytes;
    SF_VIRTUAL_IO io{&DecodedFile::length, &DecodedFile::seek, &DecodedFile::read,
                     &DecodedFile::write, &DecodedFile::tell};
    SF_INFO info{};
    SndFilePtr file(sf_open_virtual(&io, SFM_READ, &info, &source));
    if (!file)
        return failure(QString::fromLocal8Bit(sf_strerror(nullptr)));
    if (info.samplerate < 1000 || info.samplerate > 384000 || info.channels < 1 ||
        info.channels > 8)
        return failure(QStringLiteral("unsupported sample rate or channel count"));
    const QString tooLong = QStringLiteral("longer than %1 seconds").arg(maxSeconds);
    const qint64 maxFrames = qint64(maxSeconds) * info.samplerate;
    if (info.frames > maxFrames && info.frames != SF_COUNT_MAX)
        return failure(tooLong);

    WaveData wave;
    wave.sampleRate = info.samplerate;
    wave.channels = std::min(info.channels, keptChannels);

    // Read in blocks until the data ends rather than trusting the frame count of
    // the header, which a damaged file may get wrong in either direction.
    constexpr sf_count_t blockFrames = 4096;
    std::vector<float> block(size_t(blockFrames) * size_t(info.channels));
    qint64 frames = 0;
    for (;;) {
        const sf_count_t got = sf_readf_float(file.get(), block.data(), blockFrames);
        if (got <= 0)
            break;
        frames += got;
        if (frames > maxFrames)
            return failure(tooLong);
        if (frames * wave.channels > maxHeldSamples)
            return failure(QStringLiteral("too much sound to hold"));
        for (sf_count_t frame = 0; frame < got; ++frame) {
            const float *first = block.data() + frame * info.channels;
            wave.samples.insert(wave.samples.end(), first, first + wave.channels);
        }
    }
    if (sf_error(file.get()) != SF_ERR_NO_ERROR)
        return failure(QString::fromLocal8Bit(sf_strerror(file.get())));
    if (wave.samples.empty())
        return failure(QStringLiteral("the file holds no sound"));
    return wave;
}

void decodeInBackground(const QString &filePath, const WaveReady &ready, int deadlineMs,
                        const WaveReady &endedLate)
{
    // How much longer a decoding that missed its deadline may go on before it is stopped.
    constexpr int stopAfterMs = 5000;
    struct Job
    {
        std::atomic<bool> stop{false};
        std::atomic<bool> answered{false};
    };
    auto job = std::make_shared<Job>();
    QCoreApplication *application = QCoreApplication::instance();
    std::thread([job, filePath, ready, endedLate, application] {
        WaveData wave = decodeWave(filePath, 60, &job->stop);
        const WaveReady &to = job->answered.exchange(true) ? endedLate : ready;
        if (to)
            QMetaObject::invokeMethod(application, [to, wave = std::move(wave)] { to(wave); });
    }).detach();
    if (deadlineMs <= 0)
        return;
    QTimer::singleShot(deadlineMs, application, [job, ready, application] {
        if (job->answered.exchange(true))
            return;
        QTimer::singleShot(stopAfterMs, application, [job] { job->stop = true; });
        WaveData late;
        late.error = QStringLiteral("it takes too long to read");
        ready(late);
    });
}
