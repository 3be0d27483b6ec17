// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Decoding the wave files of the content folder, good and damaged.
#include "shell/wavedata.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sndfile.h>
#include <vector>

namespace {

// Writes a 440 Hz tone in the given format.
bool writeWave(const QString &path, int format, int rate, int channels, int frames)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    std::vector<float> samples(size_t(frames) * size_t(channels));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * float(std::sin(double(i / size_t(channels)) * 0.06));
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
    return true;
}

QByteArray littleEndian32(quint32 value)
{
    QByteArray bytes(4, 0);
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xff);
    return bytes;
}

} // namespace

class WaveDataTest : public QObject
{
    Q_OBJECT

private slots:
    void decodesEveryCommonKind_data();
    void decodesEveryCommonKind();
    void refusesDamagedFiles_data();
    void refusesDamagedFiles();
    void convertsForTheOutput();

private:
    QTemporaryDir dir;
};

void WaveDataTest::decodesEveryCommonKind_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");

    QTest::newRow("8-bit") << (SF_FORMAT_WAV | SF_FORMAT_PCM_U8) << 11025 << 1;
    QTest::newRow("16-bit") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 22050 << 1;
    QTest::newRow("24-bit stereo") << (SF_FORMAT_WAV | SF_FORMAT_PCM_24) << 44100 << 2;
    QTest::newRow("float") << (SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 48000 << 2;
}

void WaveDataTest::decodesEveryCommonKind()
{
    QFETCH(int, format);
    QFETCH(int, rate);
    QFETCH(int, channels);
    const QString path = dir.filePath(QStringLiteral("%1.wav").arg(QTest::currentDataTag()));
    QVERIFY(writeWave(path, format, rate, channels, rate / 2));

    const WaveData wave = decodeWave(path);
    QVERIFY2(wave.ok(), qPrintable(wave.error));
    QCOMPARE(wave.sampleRate, rate);
    QCOMPARE(wave.channels, channels);
    QCOMPARE(wave.frames(), qint64(rate / 2));
}

void WaveDataTest::refusesDamagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QByteArray good;
    {
        const QString path = dir.filePath(QStringLiteral("good.wav"));
        writeWave(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 2205);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        good = file.readAll();
    }
    // A RIFF header that claims four gigabytes of data and then holds none.
    QByteArray huge = good.left(40) + littleEndian32(0xfffffff0u);
    huge.replace(4, 4, littleEndian32(0xfffffff8u));

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("this is not a sound\n");
    QTest::newRow("header only") << good.left(44);
    QTest::newRow("cut in half") << good.left(good.size() / 2);
    QTest::newRow("cut inside the header") << good.left(20);
    QTest::newRow("garbage after a plausible header") << good.left(12) + QByteArray(4000, '\x7f');
    QTest::newRow("huge declared size") << huge;
}

void WaveDataTest::refusesDamagedFiles()
{
    QFETCH(QByteArray, bytes);
    const QString path = dir.filePath(QStringLiteral("damaged.wav"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    const WaveData wave = decodeWave(path);
    QVERIFY(!wave.ok());
    QVERIFY(!wave.error.isEmpty());
}

void WaveDataTest::convertsForTheOutput()
{
    const QString path = dir.filePath(QStringLiteral("mono.wav"));
    QVERIFY(writeWave(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 22050));
    const WaveData wave = decodeWave(path);
    QVERIFY(wave.ok());

    // One second of mono at 22050 Hz becomes one second of stereo at 48000 Hz.
    const QByteArray pcm = toPcm16(wave, 48000, 2);
    QCOMPARE(pcm.size(), 48000 * 2 * 2);
    const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
    for (int frame = 0; frame < 48000; frame += 997)
        QCOMPARE(samples[2 * frame], samples[2 * frame + 1]);
}

QTEST_GUILESS_MAIN(WaveDataTest)
#include "tst_wavedata.moc"
