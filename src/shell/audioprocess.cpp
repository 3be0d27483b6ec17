// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audioprocess.h"

#include "audiostream.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace AudioProcess {

namespace {

// A request: its sound, rate and channels, and the number of samples, then the
// time by which it must start (of the steady clock, which both processes share),
// then the samples as floats, all in this machine's own order.
struct Header
{
    // The four 32-bit fields fill 16 bytes, so the 64-bit time follows without padding and a
    // header is 24 bytes. Both sides copy it as raw memory, so any change here changes what is
    // sent.
    quint32 sound;
    quint32 rate;
    quint32 channels;
    // Counts floats over all channels together: the byte length is worked out from it without
    // multiplying by channels.
    quint32 samples;
    qint64 startBy;
};
constexpr qsizetype headerBytes = sizeof(Header);
// No more than a recording may hold (see wavedata).
constexpr quint32 maxSamples = 16 * 1024 * 1024;

// The flush sends each line at once; into a pipe, stdout would otherwise hold it until its buffer
// filled.
void answer(const QByteArray &line)
{
    std::fprintf(stdout, "%s\n", line.constData());
    std::fflush(stdout);
}

} // namespace

QByteArray playRequest(int sound, const WaveData &wave, QDeadlineTimer startBy)
{
    // The deadline is a point in time, not a time left, so starting the process and waiting in the
    // pipe use it up: with 1000 ms allowed and 300 spent, 700 remain.
    const Header header{quint32(sound), quint32(wave.sampleRate), quint32(wave.channels),
                        quint32(wave.samples.size()), startBy.deadline()};
    QByteArray request(reinterpret_cast<const char *>(&header), headerBytes);
    request.append(reinterpret_cast<const char *>(wave.samples.data()),
                   qsizetype(wave.samples.size() * sizeof(float)));
    return request;
}

std::optional<Request> takeRequest(QByteArray &received, bool *broken)
{
    if (received.size() < headerBytes)
        return {};
    Header header;
    std::memcpy(&header, received.constData(), headerBytes);
    // Checked before waiting for the samples, so a senseless count is not waited for. At the
    // limit, the samples take 64 MiB.
    if (header.rate == 0 || header.channels < 1 || header.channels > 2 ||
        header.samples > maxSamples) {
        *broken = true;
        return {};
    }
    // A request of 100 samples is 24 + 400 = 424 bytes; until that many are here, the buffer stays
    // untouched for the next read.
    const qsizetype bytes = headerBytes + qsizetype(header.samples) * qsizetype(sizeof(float));
    if (received.size() < bytes)
        return {};
    Request request;
    request.sound = int(header.sound);
    request.startBy.setDeadline(header.startBy);
    request.wave.sampleRate = int(header.rate);
    request.wave.channels = int(header.channels);
    request.wave.samples.resize(header.samples);
    std::memcpy(request.wave.samples.data(), received.constData() + headerBytes,
                size_t(bytes - headerBytes));
    // What is left begins the next request, so the caller can ask again at once.
    received.remove(0, bytes);
    return request;
}

int run(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    AudioStream stream;
    QObject::connect(&stream, &AudioStream::started, [](int sound, qint64 soundMs) {
        answer("started " + QByteArray::number(sound) + ' ' + QByteArray::number(soundMs));
    });
    QObject::connect(&stream, &AudioStream::ended,
                     [](int sound) { answer("ended " + QByteArray::number(sound)); });
    // The first word decides this process's fate: the course ends it on "lost" but keeps it on
    // "waiting".
    QObject::connect(&stream, &AudioStream::lost, [](const QString &what, bool waiting) {
        answer((waiting ? "waiting " : "lost ") + what.toUtf8());
    });
    // The samples are not sent back, since the course keeps its newest request to send again.
    QObject::connect(&stream, &AudioStream::stranded,
                     [](int sound, const WaveData &, QDeadlineTimer, const QString &what) {
                         answer("gone " + QByteArray::number(sound) + ' ' + what.toUtf8());
                     });
    stream.open();

    QByteArray received;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char block[65536];
        const ssize_t got = ::read(STDIN_FILENO, block, sizeof block);
        if (got <= 0) {
            // The course has ended, or given up on this process.
            QCoreApplication::quit();
            return;
        }
        received.append(block, got);
        bool broken = false;
        // One read may complete several requests, or none.
        while (std::optional<Request> request = takeRequest(received, &broken))
            stream.play(std::move(request->wave), request->sound, request->startBy);
        if (broken)
            QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

} // namespace AudioProcess
