// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Decoding the wave files of the content folder, good and damaged.
#include "shell/wavedata.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <pthread.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <thread>
#include <time.h>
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
    void anAbandonedDecodingTakesNoMoreTime();
    void refusesWhatIsNotARecording_data();
    void refusesWhatIsNotARecording();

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
    QTest::newRow("8 channels at 192 kHz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_24) << 192000 << 8;
    QTest::newRow("FLAC") << (SF_FORMAT_FLAC | SF_FORMAT_PCM_16) << 44100 << 2;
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
    // The output plays two channels at the most; the rest are not kept.
    QCOMPARE(wave.channels, qMin(channels, 2));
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
    // A list chunk that claims to run past the end of the file, which sends the
    // decoder's chunk parser round in circles for ever.
    QTest::newRow("list chunk past the end") << QByteArray::fromHex("52494646"
                                                                    "00f40014"
                                                                    "57415645"
                                                                    "4c495354"
                                                                    "ffffffff"
                                                                    "ff000000"
                                                                    "f7ffffff");
    QByteArray listInside = good.left(12) + "LIST" + littleEndian32(12) + "INFO" + "INAM" +
                            littleEndian32(400) + good.mid(12);
    listInside.replace(4, 4, littleEndian32(quint32(listInside.size() - 8)));
    QTest::newRow("list entry past its list") << listInside;
    // Another that did, found by fuzzing: list chunks too short for the chunks in them.
    QTest::newRow("list chunks of parts of chunks")
        << QByteArray::fromHex("5249464600f40014574156454c4953540b0000005249464600f4001457415645"
                               "4c4953540b0000000085000000f40014574156454c4953540b00000052494646"
                               "00f40014574156454c4953540b00000000004600f8ffffff0000ff");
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

void WaveDataTest::refusesWhatIsNotARecording_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("named pipe") << "pipe"
                                << "not a regular file";
    QTest::newRow("folder") << "folder"
                            << "not a regular file";
    QTest::newRow("a gigabyte, sparse") << "sparse"
                                        << "larger than";
    QTest::newRow("over a minute") << "long"
                                   << "longer than 60 seconds";
}

// Each refused at once, without reading it: a named pipe would block a reader until
// something writes to it, and a file of a gigabyte would take the memory.
void WaveDataTest::refusesWhatIsNotARecording()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    const QString path = dir.filePath(kind + QStringLiteral(".wav"));
    if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("sparse"))
        QVERIFY(QFile(path).open(QIODevice::WriteOnly) && QFile::resize(path, qint64(1) << 30));
    else
        QVERIFY(writeWave(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 61 * 8000));

    QElapsedTimer clock;
    clock.start();
    const WaveData wave = decodeWave(path);
    QVERIFY(clock.elapsed() < 500);
    QVERIFY2(wave.error.contains(why), qPrintable(wave.error));
    QVERIFY(wave.samples.empty());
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

// A decoding given up on (it missed its deadline, perhaps lost for ever in a
// damaged file) stops at its next read and sleeps: it never returns, and it keeps
// no processor busy for the rest of the session.
void WaveDataTest::anAbandonedDecodingTakesNoMoreTime()
{
    const QString path = dir.filePath(QStringLiteral("given-up.wav"));
    QVERIFY(writeWave(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 22050));
    struct Decoding
    {
        std::atomic<bool> stop{true};
        std::atomic<bool> returned{false};
        std::atomic<clockid_t> clock{0};
    };
    auto decoding = std::make_shared<Decoding>();
    std::thread([decoding, path] {
        clockid_t clock;
        pthread_getcpuclockid(pthread_self(), &clock);
        decoding->clock = clock;
        decodeWave(path, 60, &decoding->stop);
        decoding->returned = true;
    }).detach();
    QTest::qWait(300);

    QVERIFY(!decoding->returned);
    timespec used{};
    QCOMPARE(clock_gettime(decoding->clock, &used), 0);
    QVERIFY2(used.tv_sec == 0 && used.tv_nsec < 20'000'000,
             qPrintable(QString::number(used.tv_nsec)));
}

QTEST_GUILESS_MAIN(WaveDataTest)
#include "tst_wavedata.moc"
