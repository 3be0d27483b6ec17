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

// A request: its sound, rate and channels, and the number of samples, each 32
// bits, then the samples as floats, all in this machine's own order.
constexpr qsizetype headerBytes = 4 * 4;
// No more than a recording may hold (see wavedata).
constexpr quint32 maxSamples = 16 * 1024 * 1024;

void answer(const QByteArray &line)
{
    std::fprintf(stdout, "%s\n", line.constData());
    std::fflush(stdout);
}

} // namespace

QByteArray playRequest(int sound, const WaveData &wave)
{
    const quint32 header[4] = {quint32(sound), quint32(wave.sampleRate), quint32(wave.channels),
                               quint32(wave.samples.size())};
    QByteArray request(reinterpret_cast<const char *>(header), headerBytes);
    request.append(reinterpret_cast<const char *>(wave.samples.data()),
                   qsizetype(wave.samples.size() * sizeof(float)));
    return request;
}

std::optional<Request> takeRequest(QByteArray &received, bool *broken)
{
    if (received.size() < headerBytes)
        return {};
    quint32 header[4];
    std::memcpy(header, received.constData(), headerBytes);
    if (header[1] == 0 || header[2] < 1 || header[2] > 2 || header[3] > maxSamples) {
        *broken = true;
        return {};
    }
    const qsizetype bytes = headerBytes + qsizetype(header[3]) * qsizetype(sizeof(float));
    if (received.size() < bytes)
        return {};
    Request request;
    request.sound = int(header[0]);
    request.wave.sampleRate = int(header[1]);
    request.wave.channels = int(header[2]);
    request.wave.samples.resize(header[3]);
    std::memcpy(request.wave.samples.data(), received.constData() + headerBytes,
                size_t(bytes - headerBytes));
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
    QObject::connect(&stream, &AudioStream::lost,
                     [](const QString &what) { answer("lost " + what.toUtf8()); });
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
        while (std::optional<Request> request = takeRequest(received, &broken))
            stream.play(request->wave, request->sound, QDeadlineTimer(1000));
        if (broken)
            QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

} // namespace AudioProcess
