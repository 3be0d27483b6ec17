// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Decoding the wave files of the content folder, good and damaged, and converting
// them for the output: at another rate without images or aliases, in parts as
// quickly as the stream needs them, and from stereo onto one channel or two.
#include "shell/soundconverter.h"
#include "shell/wavedata.h"
#include "support/audioserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>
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
    // Samples are interleaved: dividing the index by the channel count gives the frame number, so
    // in a stereo file both channels of a frame carry the same value.
    std::vector<float> samples(size_t(frames) * size_t(channels));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * float(std::sin(double(i / size_t(channels)) * 0.06));
    // The writef call counts frames, not samples, so the vector must hold frames times channels
    // values.
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
    return true;
}

// A decoded tone of amplitude 0.5, a second long, in the given channels of `channels`.
WaveData toneWave(int rate, double hz, int channels = 1, QList<int> toneIn = {0})
{
    WaveData wave;
    wave.sampleRate = rate;
    wave.channels = channels;
    wave.samples.resize(size_t(rate) * size_t(channels));
    for (int frame = 0; frame < rate; ++frame) {
        const float value = 0.5f * float(std::sin(2 * M_PI * hz * frame / rate));
        for (int channel : toneIn)
            wave.samples[size_t(frame * channels + channel)] = value;
    }
    return wave;
}

// The amplitude of a frequency in one channel, from the middle of the sound, away
// from its edges.
double amplitudeAt(const QByteArray &pcm, int rate, int channels, int channel, double hz)
{
    const qsizetype frames = pcm.size() / qsizetype(sizeof(qint16)) / channels;
    return toneAmplitude(pcm, rate, hz, (frames - 8192) / 2, channels, channel);
}

double decibels(double amplitude, double reference)
{
    return 20 * std::log10(std::max(amplitude, 1e-12) / reference);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Puts the lowest byte first whatever the host's byte order, as RIFF size fields need: 0xfffffff0
// becomes f0 ff ff ff.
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
    void playsTheSoundBeforeBrokenNotes_data();
    void playsTheSoundBeforeBrokenNotes();
    void convertsForTheOutput();
    void convertsWithoutImagesOrAliases_data();
    void convertsWithoutImagesOrAliases();
    void convertsInPartsAsAtOnce_data();
    void convertsInPartsAsAtOnce();
    void theFirstPartIsReadyAtOnce();
    void mixesChannelsForTheOutput_data();
    void mixesChannelsForTheOutput();
    void anAbandonedDecodingTakesNoMoreTime();
    void refusesWhatIsNotARecording_data();
    void refusesWhatIsNotARecording();

private:
    // A second of a 16-bit mono wave at 22.05 kHz, as a tool writes it.
    QByteArray goodWave();
    static constexpr int goodFrames = 2205;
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

QByteArray WaveDataTest::goodWave()
{
    const QString path = dir.filePath(QStringLiteral("good.wav"));
    writeWave(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, goodFrames);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void WaveDataTest::refusesDamagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray good = goodWave();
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
    QVERIFY(writeFile(path, bytes));

    const WaveData wave = decodeWave(path);
    QVERIFY(!wave.ok());
    QVERIFY(!wave.error.isEmpty());
}

void WaveDataTest::playsTheSoundBeforeBrokenNotes_data()
{
    // Chunks after the sound only tell of the recording; broken ones sent the decoder's
    // chunk parser round in circles for ever, the list chunks too short for the chunks in
    // them as before the sound.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("frames");

    QByteArray brokenList =
        goodWave() + QByteArray::fromHex("4c4953540b0000005249464600f4001457415645"
                                         "4c4953540b0000000085000000f40014574156454c4953540b"
                                         "0000005249464600f40014574156454c4953540b0000000000"
                                         "4600f8ffffff0000ff");
    brokenList.replace(4, 4, littleEndian32(quint32(brokenList.size() - 8)));
    QTest::newRow("a list of parts of chunks") << brokenList << qint64(goodFrames);
    QTest::newRow("found by fuzzing")
        << QByteArray::fromHex("52494646b401000057415645666d74201000000001000100401f0000803e0000"
                               "02001000646174619000000001003c09a4010000201d2ba401000000003c09a5"
                               "117a18201d2b1f6e1ef91a1b155b0d680413fb2cf282eac4e474e1dfe0ea83e4"
                               "59e1ece046e331f40014574156454ce83cefc7f70c013b0a80121e197d1d3a1f"
                               "2d1e6d1a5214650c5e030afa3df1c2e944e440e1fbe07ce389e8ae007cf7faee"
                               "fee728e3e4e069454c4953540b0000005249464600f60014574156454c495354"
                               "0b00260000004600f8ffffff01413c3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c"
                               "3c3c2cf282eac4e474e1dfe012e3dae7cbee45f78600bc091312cd184f1d09a5"
                               "117a18201d2b1f6e1ef91a1b155b0d680413fb2cf282eac4e474e1dfe0ea83e4"
                               "59e1ece046e331f40014574156454ce83cefc7f70c013b0a80121e197d1d3a1f"
                               "2d1e6d1a5214650c5e030afa3df1c2e944e440e1fbe07ce389e8ae007cf7faee"
                               "fee728e3e4e069454c4953540b0000005249464600f60014574156454c495354"
                               "0b00260000004600f8ffffff01413c3c3c3c3c3c3c3c3c3c3c3c3c3c44")
        << qint64(72);
}

void WaveDataTest::playsTheSoundBeforeBrokenNotes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, frames);
    const QString path = dir.filePath(QStringLiteral("notes.wav"));
    QVERIFY(writeFile(path, bytes));

    const WaveData wave = decodeWave(path);
    QVERIFY2(wave.ok(), qPrintable(wave.error));
    QCOMPARE(wave.frames(), frames);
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
    // 48000 frames of 2 channels at 2 bytes each make 192000 bytes.
    QCOMPARE(pcm.size(), 48000 * 2 * 2);
    const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
    for (int frame = 0; frame < 48000; frame += 997)
        QCOMPARE(samples[2 * frame], samples[2 * frame + 1]);
}

void WaveDataTest::convertsWithoutImagesOrAliases_data()
{
    // A tone near the top of the band; what a resampler without a low-pass filter
    // leaves of it at another frequency: an image of it above the recording's band
    // (at its rate less the tone, folded about the output's Nyquist frequency), or
    // the alias of a tone above the output's band.
    QTest::addColumn<int>("fromRate");
    QTest::addColumn<int>("toRate");
    QTest::addColumn<double>("tone");
    QTest::addColumn<double>("unwanted");
    QTest::newRow("22.05 to 48 kHz") << 22050 << 48000 << 8000.0 << 14050.0;
    QTest::newRow("22.05 to 44.1 kHz") << 22050 << 44100 << 8000.0 << 14050.0;
    QTest::newRow("11.025 to 48 kHz") << 11025 << 48000 << 4500.0 << 6525.0;
    QTest::newRow("44.1 to 48 kHz") << 44100 << 48000 << 18000.0 << 21900.0;
    QTest::newRow("48 to 22.05 kHz, aliasing") << 48000 << 22050 << 14050.0 << 8000.0;
    QTest::newRow("96 to 44.1 kHz, aliasing") << 96000 << 44100 << 30000.0 << 14100.0;
}

void WaveDataTest::convertsWithoutImagesOrAliases()
{
    QFETCH(int, fromRate);
    QFETCH(int, toRate);
    QFETCH(double, tone);
    QFETCH(double, unwanted);
    // With a low tone beside it, which every conversion keeps.
    constexpr double low = 1000;
    WaveData wave = toneWave(fromRate, tone);
    const WaveData lowTone = toneWave(fromRate, low);
    for (size_t i = 0; i < wave.samples.size(); ++i)
        wave.samples[i] = 0.5f * (wave.samples[i] + lowTone.samples[i]);
    const QByteArray pcm = toPcm16(wave, toRate, 1);
    QCOMPARE(pcm.size() / 2, toRate);

    const double each = 0.25;
    const double unwantedDb = decibels(amplitudeAt(pcm, toRate, 1, 0, unwanted), each);
    QVERIFY2(unwantedDb < -60,
             qPrintable(QStringLiteral("%1 dB at %2 Hz").arg(unwantedDb).arg(unwanted)));
    for (double kept : {low, tone}) {
        if (kept >= toRate / 2)
            continue;
        const double keptDb = decibels(amplitudeAt(pcm, toRate, 1, 0, kept), each);
        QVERIFY2(qAbs(keptDb) < 0.2,
                 qPrintable(QStringLiteral("the tone at %1 Hz at %2 dB").arg(kept).arg(keptDb)));
    }
}

void WaveDataTest::convertsInPartsAsAtOnce_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("frames"); // of the recording, at 22.05 kHz
    QTest::newRow("resampled, a frame at a time") << 48000 << 2 << 1 << 22050;
    QTest::newRow("resampled, in odd parts") << 44100 << 1 << 997 << 22050;
    QTest::newRow("at the file's rate") << 22050 << 2 << 333 << 22050;
    // Shorter than the resampler's filter: all of it comes out as it ends.
    QTest::newRow("a few frames") << 48000 << 1 << 1024 << 7;
    QTest::newRow("a single frame") << 44100 << 2 << 1 << 1;
}

// The stream converts a sound in parts of whatever the server has room for: the
// parts joined are exactly the sound converted at once, and the last part ends it.
void WaveDataTest::convertsInPartsAsAtOnce()
{
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, part);
    QFETCH(int, frames);
    WaveData wave = toneWave(22050, 440, 2, {0, 1});
    wave.samples.resize(size_t(frames) * 2);
    const QByteArray whole = toPcm16(wave, rate, channels);
    SoundConverter converter(wave, rate, channels);
    QByteArray parts;
    int calls = 0;
    while (!converter.finished() && calls++ < 2 * rate + 2) {
        const qsizetype before = parts.size();
        converter.convert(part, parts);
        // Fewer frames than asked only at the end.
        if (!converter.finished())
            QCOMPARE(parts.size() - before, qsizetype(part) * channels * 2);
    }
    QVERIFY(converter.finished());
    QCOMPARE(parts.size(), whole.size());
    QVERIFY(parts == whole);
    QVERIFY(qAbs(converter.expectedFrames() - whole.size() / 2 / channels) <= 1);
}

// The stream's first write waits only for the first part, whatever the length of
// the recording; converting the whole of a long one first would hold the sound up.
// Each time is the best of three, so that it is the conversion's, not the machine's.
void WaveDataTest::theFirstPartIsReadyAtOnce()
{
    constexpr int fromRate = 22050;
    constexpr int toRate = 48000;
    for (int seconds : {2, 60}) {
        WaveData wave = toneWave(fromRate, 440);
        const std::vector<float> second = wave.samples;
        for (int more = 1; more < seconds; ++more)
            wave.samples.insert(wave.samples.end(), second.begin(), second.end());

        qint64 wholeUs = std::numeric_limits<qint64>::max();
        qint64 firstUs = std::numeric_limits<qint64>::max();
        QByteArray whole, first;
        for (int time = 0; time < 3; ++time) {
            QElapsedTimer clock;
            clock.start();
            whole = toPcm16(wave, toRate, 2);
            wholeUs = std::min(wholeUs, clock.nsecsElapsed() / 1000);

            WaveData copy = wave;
            first.clear();
            clock.start();
            SoundConverter converter(std::move(copy), toRate, 2);
            // The stream's buffer: 60 ms.
            converter.convert(toRate * 60 / 1000, first);
            firstUs = std::min(firstUs, clock.nsecsElapsed() / 1000);
        }
        qInfo("%d s at 22.05 kHz to 48 kHz stereo: %lld us at once, %lld us for the first 60 ms",
              seconds, wholeUs, firstUs);
        QVERIFY2(firstUs < 1000, qPrintable(QString::number(firstUs)));
        QVERIFY(first == whole.left(first.size()));
    }
}

void WaveDataTest::mixesChannelsForTheOutput_data()
{
    // A recording's channels, those with the tone, and the tone's amplitude in each
    // channel of the output.
    QTest::addColumn<int>("channels");
    QTest::addColumn<QList<int>>("toneIn");
    QTest::addColumn<int>("toRate");
    QTest::addColumn<QList<double>>("heard");
    QTest::newRow("right only, onto one channel") << 2 << QList{1} << 22050 << QList{0.25};
    QTest::newRow("left only, onto one channel") << 2 << QList{0} << 22050 << QList{0.25};
    QTest::newRow("right only, onto one channel at 48 kHz")
        << 2 << QList{1} << 48000 << QList{0.25};
    QTest::newRow("both, onto one channel") << 2 << QList{0, 1} << 44100 << QList{0.5};
    QTest::newRow("right only, onto two") << 2 << QList{1} << 48000 << QList{0.0, 0.5};
    QTest::newRow("mono onto two") << 1 << QList{0} << 48000 << QList{0.5, 0.5};
}

void WaveDataTest::mixesChannelsForTheOutput()
{
    QFETCH(int, channels);
    QFETCH(QList<int>, toneIn);
    QFETCH(int, toRate);
    QFETCH(QList<double>, heard);
    constexpr double tone = 1000;
    const int toChannels = int(heard.size());
    const QByteArray pcm = toPcm16(toneWave(22050, tone, channels, toneIn), toRate, toChannels);
    QCOMPARE(pcm.size(), qsizetype(toRate) * toChannels * 2);
    for (int channel = 0; channel < toChannels; ++channel) {
        const double amplitude = amplitudeAt(pcm, toRate, toChannels, channel, tone);
        QVERIFY2(qAbs(amplitude - heard[channel]) < 0.005,
                 qPrintable(QStringLiteral("channel %1: %2").arg(channel).arg(amplitude)));
    }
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
