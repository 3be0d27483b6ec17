// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plainsound.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QtEndian>

namespace {

// What readWave hands to play. A default one has an invalid format and no samples, and that is how
// play sees that a file could not be used.
struct Wave
{
    QAudioFormat format;
    QByteArray data;
};

// Reads a RIFF WAVE file of integer or float PCM: the "fmt " chunk gives the
// format, the "data" chunk the samples. Anything else gives an invalid format.
Wave readWave(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return {};
    Wave wave;
    // A chunk is a four-byte id, a little-endian length and a body. The walk starts behind the
    // 12-byte RIFF header and goes on only while a whole 8-byte chunk header is left.
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const char *body = bytes.constData() + at + 8;
        if (id == "fmt " && size >= 16) {
            const int tag = qFromLittleEndian<quint16>(body);
            const int bits = qFromLittleEndian<quint16>(body + 14);
            wave.format.setChannelCount(qFromLittleEndian<quint16>(body + 2));
            wave.format.setSampleRate(int(qFromLittleEndian<quint32>(body + 4)));
            // A sample size that matches no branch, such as 24 bits, leaves the sample format
            // unknown, so isValid fails in play.
            if (tag == 3 && bits == 32)
                wave.format.setSampleFormat(QAudioFormat::Float);
            else if (bits == 8)
                wave.format.setSampleFormat(QAudioFormat::UInt8);
            else if (bits == 16)
                wave.format.setSampleFormat(QAudioFormat::Int16);
            else if (bits == 32)
                wave.format.setSampleFormat(QAudioFormat::Int32);
        } else if (id == "data") {
            wave.data = bytes.mid(at + 8, size);
        }
        // Bodies are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return wave;
}

} // namespace

PlainSound::PlainSound() = default;

PlainSound::~PlainSound()
{
    if (sink)
        sink->stop();
}

bool PlainSound::play(const QString &wavePath)
{
    const Wave wave = readWave(wavePath);
    // Returning here leaves a sound that is already playing untouched.
    if (!wave.format.isValid() || wave.data.isEmpty())
        return false;
    // The old sink reads from samples, so it stops before the buffer is closed; QBuffer takes new
    // data only while closed.
    if (sink)
        sink->stop();
    samples.close();
    samples.setData(wave.data);
    samples.open(QIODevice::ReadOnly);
    sink = std::make_unique<QAudioSink>(wave.format);
    // The sink pulls from samples as it plays, so the buffer has to stay open and outlive it.
    // Being declared before sink, it is destroyed after it.
    sink->start(&samples);
    return true;
}

bool PlainSound::playing() const
{
    // False before the first play, and again once the samples run out and the sink leaves the
    // active state.
    return sink && sink->state() == QAudio::ActiveState;
}
