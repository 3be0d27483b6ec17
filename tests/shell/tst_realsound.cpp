// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Real sound: a private audio server with a null sink, the real interpreter, and
// a recording of what came out of the sink. Every sound must be heard whole: its
// full length, without a dropout or a break in the wave, over a long session, while
// the interface is busy, read aloud word by word, and when a newer sound replaces it;
// and a teacher's recording is heard in place of the installed one, unless it cannot
// be played.
#include "course/course.h"
#include "course/miradole.h"
#include "intermediate/mksent.h"
#include "reliability/stderrcapture.h"
#include "shell/audiooutput.h"
#include "shell/content.h"
#include "shell/mediacommand.h"
#include "shell/windows.h"
#include "support/audioserver.h"
#include "support/coursefixture.h"
#include "support/heardsounds.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <functional>
#include <optional>
#include <sndfile.h>
#include <sys/stat.h>

namespace {

// How far below the tone, in decibels, another frequency is heard, from 100 ms into
// the first sound of a recording at `rate` (so that its start is left out).
double belowTheTone(const QByteArray &raw, int rate, double tone, double other)
{
    const auto *samples = reinterpret_cast<const qint16 *>(raw.constData());
    qsizetype first = 0;
    while (first < raw.size() / 2 && qAbs(samples[first]) < loud)
        ++first;
    first += rate / 10;
    const double heard = toneAmplitude(raw, rate, tone, first);
    const double unwanted = toneAmplitude(raw, rate, other, first);
    if (heard < 0.1)
        return 0;
    return 20 * std::log10(std::max(unwanted, 1e-9) / heard);
}

// A stereo recording with a tone in one channel only.
void writeOneSidedWave(const QString &filePath, int milliseconds, int rate, int pitch, int channel)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *file = sf_open(QFile::encodeName(filePath).constData(), SFM_WRITE, &info);
    QVERIFY(file);
    std::vector<short> samples(size_t(rate) * size_t(milliseconds) / 1000 * 2);
    for (size_t frame = 0; frame < samples.size() / 2; ++frame)
        samples[2 * frame + size_t(channel)] =
            short(8000 * std::sin(2 * M_PI * pitch * double(frame) / rate));
    sf_writef_short(file, samples.data(), sf_count_t(samples.size() / 2));
    sf_close(file);
}

void waitForTheEndOfTheSound()
{
    QTRY_VERIFY_WITH_TIMEOUT(!MediaCommand::busy(), 5000);
}

} // namespace

class RealSoundTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void playCommandSoundsTheRightFile_data();
    void playCommandSoundsTheRightFile();
    void aLongSessionIsHeardWhole();
    void soundsAreWholeWhileTheInterfaceIsHeld_data();
    void soundsAreWholeWhileTheInterfaceIsHeld();
    void aNewSoundReplacesThePlayingOneAtOnce();
    void theSentenceIsReadAloudWordByWord();
    void waitingPlaybackKeepsPainting();
    void aRecordingAtAnotherRateBringsNoImage();
    void aStereoRecordingIsHeardOnItsSide_data();
    void aStereoRecordingIsHeardOnItsSide();
    void teachersRecordingIsHeardInstead_data();
    void teachersRecordingIsHeardInstead();
    void soundComesBackWithTheServer_data();
    void soundComesBackWithTheServer();

private:
    void startRecording();
    QByteArray stopRecording();

    PrivateAudioServer server;
    MonitorRecording recording;
    QTemporaryDir folder;
    QTemporaryDir teachers;
};

void RealSoundTest::initTestCase()
{
    QString whyNot;
    if (!server.start(QStringLiteral("course"), &whyNot))
        QSKIP(qPrintable(whyNot));
    for (const auto &[name, pitch] :
         {std::pair{"low.wav", 440}, {"middle.wav", 660}, {"high.wav", 880}})
        writeToneWave(folder.filePath(QLatin1String(name)), 300, 22050, pitch);
    writeToneWave(folder.filePath(QStringLiteral("long.wav")), 800, 22050, 660);
    writeToneWave(folder.filePath(QStringLiteral("longlow.wav")), 800, 22050, 440);
    Content::setRootForTesting(folder.path());
    MediaCommand::prepare();
}

void RealSoundTest::cleanup()
{
    // A test with a course of its own leaves the content folder to it.
    Content::setRootForTesting(folder.path());
}

void RealSoundTest::cleanupTestCase()
{
    Content::setRootForTesting({});
}

void RealSoundTest::startRecording()
{
    // A test that has just played a sound may leave its last milliseconds with the
    // server, which plays them after the course hears the sound has ended: they are
    // not this test's to hear.
    QTRY_VERIFY(!MediaCommand::busy());
    QTest::qWait(100);
    recording.start(QStringLiteral("course.monitor"));
}

QByteArray RealSoundTest::stopRecording()
{
    return recording.stop();
}

void RealSoundTest::playCommandSoundsTheRightFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("pitch");
    QTest::newRow("low") << "Play c:\\tamildir\\low.wav" << 440;
    QTest::newRow("high, lower-case verb") << "play c:\\tamildir\\high.wav" << 880;
}

void RealSoundTest::playCommandSoundsTheRightFile()
{
    QFETCH(QString, command);
    QFETCH(int, pitch);
    startRecording();
    MediaCommand::execute(command);
    QTest::qWait(600);
    const QList<Heard> heard = heardSounds(stopRecording());

    QVERIFY2(heard.size() == 1, qPrintable(describe(heard)));
    QVERIFY2(notWhole(heard[0], pitch, 300).isEmpty(), qPrintable(describe(heard)));
}

void RealSoundTest::aLongSessionIsHeardWhole()
{
    // A lesson: many sounds, each after a pause long enough for the output to close.
    constexpr int sounds = 30;
    startRecording();
    for (int i = 0; i < sounds; ++i) {
        MediaCommand::execute(i % 2 ? QStringLiteral("Play c:\\tamildir\\high.wav")
                                    : QStringLiteral("Play c:\\tamildir\\low.wav"));
        waitForTheEndOfTheSound();
        QTest::qWait(450);
    }
    const QList<Heard> heard = heardSounds(stopRecording());

    QVERIFY2(heard.size() == sounds, qPrintable(describe(heard)));
    for (int i = 0; i < sounds; ++i) {
        const QString wrong = notWhole(heard[i], i % 2 ? 880 : 440, 300);
        QVERIFY2(
            wrong.isEmpty(),
            qPrintable(QStringLiteral("sound %1: %2; %3").arg(i + 1).arg(wrong, describe(heard))));
    }
}

void RealSoundTest::soundsAreWholeWhileTheInterfaceIsHeld_data()
{
    // What holds the interface thread for 200 ms while the sound plays.
    QTest::addColumn<std::function<void()>>("hold");
    QTest::newRow("a long handler") << std::function<void()>([] { QThread::msleep(200); });
    QTest::newRow("a modal message") << std::function<void()>([] {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("MIRADOLE"), QStringLiteral("Hello"),
                        QMessageBox::Ok);
        QTimer::singleShot(0, &box, [&box] {
            QThread::msleep(200);
            box.accept();
        });
        box.exec();
    });
    QTest::newRow("a window shown") << std::function<void()>([] {
        Course::show<mks>();
        QThread::msleep(200);
    });
}

void RealSoundTest::soundsAreWholeWhileTheInterfaceIsHeld()
{
    QFETCH(std::function<void()>, hold);
    CourseFixture course;
    writeToneWave(course.contentPath(QStringLiteral("long.wav")), 800, 22050, 660);
    startRecording();
    MediaCommand::execute(QStringLiteral("Play c:\\tamildir\\long.wav"));
    QTimer::singleShot(100, hold);
    waitForTheEndOfTheSound();
    const QList<Heard> heard = heardSounds(stopRecording());

    QVERIFY2(heard.size() == 1, qPrintable(describe(heard)));
    QVERIFY2(notWhole(heard[0], 660, 800).isEmpty(), qPrintable(describe(heard)));
}

void RealSoundTest::aNewSoundReplacesThePlayingOneAtOnce()
{
    startRecording();
    QElapsedTimer clock;
    MediaCommand::execute(QStringLiteral("Play c:\\tamildir\\longlow.wav"));
    clock.start();
    QTest::qWait(300);
    const qint64 replacedAfter = clock.elapsed();
    MediaCommand::execute(QStringLiteral("Play c:\\tamildir\\high.wav"));
    waitForTheEndOfTheSound();
    const QByteArray raw = stopRecording();
    const QList<Heard> heard = heardSounds(raw);
    QVERIFY2(!heard.isEmpty(), "nothing was heard");

    // The new sound follows the old one as closely as the two commands did: of the
    // old one, at most 20 ms more is heard.
    const int newStart = pitchRisesAt(raw, 660);
    const qint64 late = newStart - heard.first().startMs - replacedAfter;
    QVERIFY2(
        newStart > 0 && qAbs(late) <= 20,
        qPrintable(
            QStringLiteral("the new sound came %1 ms late; %2").arg(late).arg(describe(heard))));
    // Then the new sound is heard whole, and alone (the old one may stop a moment
    // before it starts: the test looks at it from a few milliseconds in).
    constexpr int skipMs = 5;
    const QList<Heard> after = heardSounds(raw.mid((newStart + skipMs) * samplesPerMs * 2));
    QVERIFY2(after.size() == 1, qPrintable(describe(after)));
    QVERIFY2(notWhole(after.first(), 880, 300 - skipMs).isEmpty(), qPrintable(describe(after)));
}

void RealSoundTest::theSentenceIsReadAloudWordByWord()
{
    CourseFixture course;
    course.recorder.passSoundsThrough = true;
    // Words that end in a little quiet, as the recordings do, so each is heard apart.
    constexpr int quietMs = 60;
    for (const auto &[name, pitch] :
         {std::pair{"naan.wav", 440}, {"nallaa.wav", 660}, {"irukkeen.wav", 880}})
        writeToneWave(course.contentPath(QLatin1String(name)), 300, 22050, pitch, quietMs);
    mks *sentences = Course::show<mks>();
    for (QPushButton *word : {sentences->Command2, sentences->Command4, sentences->Command8})
        CourseFixture::click(word);
    waitForTheEndOfTheSound();

    startRecording();
    QElapsedTimer clock;
    clock.start();
    CourseFixture::click(sentences->Command10);
    const qint64 elapsed = clock.elapsed();
    const QList<Heard> heard = heardSounds(stopRecording());

    QVERIFY2(heard.size() == 3, qPrintable(describe(heard)));
    const int pitches[] = {440, 660, 880};
    for (int i = 0; i < 3; ++i)
        QVERIFY2(notWhole(heard[i], pitches[i], 300).isEmpty(), qPrintable(describe(heard)));
    // One word after another, with no more silence between them than the files have.
    for (int i = 1; i < 3; ++i) {
        const int silence = heard[i].startMs - (heard[i - 1].startMs + heard[i - 1].ms);
        QVERIFY2(silence - quietMs < 30, qPrintable(describe(heard)));
    }
    // The click waited for the words: three words take three words' time.
    QVERIFY2(elapsed >= 3 * 300 && elapsed < 2000, qPrintable(QString::number(elapsed)));
}

void RealSoundTest::waitingPlaybackKeepsPainting()
{
    // A window asked to repaint while a word is being said is painted at once.
    struct Counted : QWidget
    {
        int paints = 0;
        void paintEvent(QPaintEvent *) override { ++paints; }
    } window;
    window.resize(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int paintsDuringWord = -1;
    QTimer::singleShot(100, &window, [&] {
        const int before = window.paints;
        window.update();
        QTimer::singleShot(50, &window, [&, before] { paintsDuringWord = window.paints - before; });
    });
    MediaCommand::playAndWait(QStringLiteral("c:\\tamildir\\low.wav"));
    QVERIFY2(paintsDuringWord > 0, qPrintable(QString::number(paintsDuringWord)));
}

// A tone near the top of a 22.05 kHz recording's band, played at the server's
// rate: converted by interpolation alone, it came with an image at 14.05 kHz,
// less than 10 dB below it, heard as a second, higher whistle. Recorded at the sink's
// own rate, the monitor is what the course wrote, mixed to one channel.
void RealSoundTest::aRecordingAtAnotherRateBringsNoImage()
{
    constexpr int fileRate = 22050;
    constexpr double tone = 8000;
    writeToneWave(folder.filePath(QStringLiteral("top.wav")), 1000, fileRate, int(tone));
    QVERIFY(AudioOutput::instance().available());
    const int rate = AudioOutput::instance().format().sampleRate();
    QVERIFY(rate > fileRate);
    QTRY_VERIFY(!MediaCommand::busy());
    QTest::qWait(100);
    MonitorRecording atSinkRate;
    atSinkRate.start(QStringLiteral("course.monitor"), rate);
    MediaCommand::execute(QStringLiteral("Play c:\\tamildir\\top.wav"));
    waitForTheEndOfTheSound();
    const QByteArray raw = atSinkRate.stop();

    const double image = belowTheTone(raw, rate, tone, fileRate - tone);
    QVERIFY2(image < -60, qPrintable(QStringLiteral("the image at %1 Hz is %2 dB below the tone")
                                         .arg(fileRate - tone)
                                         .arg(-image)));
}

void RealSoundTest::aStereoRecordingIsHeardOnItsSide_data()
{
    // The side of a stereo recording that has the tone, which it keeps on this
    // server's sink of two channels. (The mixing down onto an output of one channel
    // is tested on the conversion: Qt 6.4 keeps the output that it found first, so
    // the course cannot be moved onto a second sink here.)
    QTest::addColumn<int>("side");
    QTest::newRow("right only") << 1;
    QTest::newRow("left only") << 0;
}

void RealSoundTest::aStereoRecordingIsHeardOnItsSide()
{
    QFETCH(int, side);
    QVERIFY(AudioOutput::instance().available());
    QCOMPARE(AudioOutput::instance().format().channelCount(), 2);
    writeOneSidedWave(folder.filePath(QStringLiteral("oneside.wav")), 300, 48000, 880, side);
    QTRY_VERIFY(!MediaCommand::busy());
    QTest::qWait(100);
    MonitorRecording bothSides;
    bothSides.start(QStringLiteral("course.monitor"), MonitorRecording::recordRate, 2);
    MediaCommand::execute(QStringLiteral("Play c:\\tamildir\\oneside.wav"));
    waitForTheEndOfTheSound();
    const QByteArray raw = bothSides.stop();
    QByteArray sides[2];
    for (qsizetype sample = 0; sample + 1 < raw.size() / 2; sample += 2) {
        sides[0].append(raw.constData() + 2 * sample, 2);
        sides[1].append(raw.constData() + 2 * sample + 2, 2);
    }

    const QList<Heard> heard = heardSounds(sides[side]);
    QVERIFY2(heard.size() == 1, qPrintable(describe(heard)));
    QVERIFY2(notWhole(heard[0], 880, 300).isEmpty(), qPrintable(describe(heard)));
    const QList<Heard> otherSide = heardSounds(sides[1 - side]);
    QVERIFY2(otherSide.isEmpty(), qPrintable(describe(otherSide)));
}

void RealSoundTest::teachersRecordingIsHeardInstead_data()
{
    // The teacher's low.wav: its bytes, empty for a good tone, or "pipe" for a named
    // pipe in its place.
    QTest::addColumn<QByteArray>("teachers");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("reports");
    QTest::newRow("the teacher's") << QByteArray() << 660 << 0;
    QTest::newRow("damaged") << QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ") << 440 << 1;
    QTest::newRow("not a wave") << QByteArray("a teacher's notes\n") << 440 << 1;
    QTest::newRow("chunks the decoder would circle in")
        << QByteArray::fromHex("5249464600f4001457415645") + QByteArray::fromHex("4c495354ffffffff")
        << 440 << 1;
    QTest::newRow("named pipe") << QByteArray("pipe") << 440 << 1;
}

void RealSoundTest::teachersRecordingIsHeardInstead()
{
    QFETCH(QByteArray, teachers);
    QFETCH(int, pitch);
    QFETCH(int, reports);
    const QString mine = this->teachers.filePath(QStringLiteral("low.wav"));
    if (teachers.isEmpty()) {
        // Another rate and format than the installed file: any wave will do.
        writeToneWave(mine, 300, 44100, 660);
    } else if (teachers == "pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(mine).constData(), 0600), 0);
    } else {
        QFile file(mine);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(teachers);
    }
    Content::setTeacherRootForTesting(this->teachers.path());
    startRecording();
    StderrCapture capture;
    // The second time, a file that cannot be played is passed over at once, unsaid.
    for (int time = 0; time < 2; ++time) {
        QElapsedTimer answered;
        answered.start();
        MediaCommand::playAndWait(QStringLiteral("c:\\tamildir\\low.wav"));
        // The installed tone lasts 300 ms; nothing of the teacher's holds it up.
        QVERIFY2(answered.elapsed() < 1000, qPrintable(QString::number(answered.elapsed())));
        QTest::qWait(100);
    }
    const QStringList lines = capture.finish();
    const QList<Heard> heard = heardSounds(stopRecording());
    Content::setTeacherRootForTesting({});
    QFile::remove(mine);

    QVERIFY2(heard.size() == 2, qPrintable(describe(heard)));
    for (const Heard &sound : heard)
        QVERIFY2(notWhole(sound, pitch, 300).isEmpty(), qPrintable(describe(heard)));
    QCOMPARE(lines.size(), reports);
    for (const QString &line : lines)
        QVERIFY2(line.contains(QLatin1String("teacher's recording")) &&
                     line.contains(QLatin1String("installed one instead")),
                 qPrintable(line));
}

void RealSoundTest::soundComesBackWithTheServer_data()
{
    // How the server goes away, as on an update or a resume, and comes back: on
    // the socket that the desktop's session manager holds for it, or on a new one
    // (a server started by hand takes its own away); after how long; whether the
    // learner clicks meanwhile; and when, after it answers again, the learner
    // clicks (0: as soon as the test can hear the sink, some 2 s on). The course's
    // audio library tries the server again once, 3 s after losing it, and gives up
    // on it for good if its socket is gone by then.
    QTest::addColumn<bool>("socketStays");
    QTest::addColumn<int>("awayMs");
    QTest::addColumn<bool>("clicksMeanwhile");
    QTest::addColumn<int>("clickAfterMs");
    QTest::newRow("back after 6 s on a new socket") << false << 6000 << false << 2500;
    QTest::newRow("back after 6 s on its socket") << true << 6000 << false << 2500;
    // Clicked before the library's own try, on a machine that is not too slow.
    QTest::newRow("back at once on a new socket") << false << 0 << false << 0;
    QTest::newRow("back at once on its socket") << true << 0 << false << 0;
    QTest::newRow("its socket held by the session manager, clicked meanwhile")
        << true << 6000 << true << 0;
    QTest::newRow("its socket gone with it, clicked meanwhile") << false << 6000 << true << 0;
}

// The first sound asked for once the server is back is heard, whole and at once,
// however it went away and came back. In one run, the rows after the first find
// the course playing through its audio process, whose own library then loses the
// server; each row runs once more in a course of its own (see CMakeLists.txt).
void RealSoundTest::soundComesBackWithTheServer()
{
    QFETCH(bool, socketStays);
    QFETCH(int, awayMs);
    QFETCH(bool, clicksMeanwhile);
    QFETCH(int, clickAfterMs);
    // The course has been heard before the server goes.
    MediaCommand::execute(QStringLiteral("Play c:\\tamildir\\low.wav"));
    waitForTheEndOfTheSound();
    StderrCapture capture;
    server.kill();
    if (!socketStays)
        server.dropSocket();
    QElapsedTimer away;
    away.start();
    while (away.elapsed() < awayMs) {
        if (clicksMeanwhile) {
            QElapsedTimer answered;
            answered.start();
            MediaCommand::execute(QStringLiteral("Play c:\\tamildir\\low.wav"));
            QVERIFY2(answered.elapsed() < 100, qPrintable(QString::number(answered.elapsed())));
        }
        QTest::qWait(qMin<qint64>(1200, awayMs - away.elapsed()));
    }
    QString whyNot;
    QVERIFY2(server.restart(&whyNot), qPrintable(whyNot));
    QElapsedTimer back;
    back.start();
    startRecording();
    QTest::qWait(qMax<qint64>(0, clickAfterMs - back.elapsed()));
    const int clickedAtMs = recording.recordedMs();
    MediaCommand::execute(QStringLiteral("Play c:\\tamildir\\high.wav"));
    QTest::qWait(answerWithinMs + 300);
    const QList<Heard> heard = heardSounds(stopRecording());
    // The server's own lines come through the same standard error.
    const QStringList lines =
        capture.finish().filter(QRegularExpression(QStringLiteral("^miradole: ")));

    const QString what =
        QStringLiteral("clicked at %1 ms; %2").arg(clickedAtMs).arg(describe(heard));
    QVERIFY2(heard.size() == 1, qPrintable(what));
    QVERIFY2(notWhole(heard[0], 880, 300).isEmpty(), qPrintable(what));
    QVERIFY2(heard[0].startMs - clickedAtMs < answerWithinMs, qPrintable(what));
    // Sound lost while the server was away is said once, whether the course finds
    // the server gone or not answering; with nothing asked for meanwhile, nothing
    // was lost.
    if (clicksMeanwhile) {
        QVERIFY2(lines.size() == 1 &&
                     lines[0].startsWith(QLatin1String("miradole: the audio server")) &&
                     lines[0].contains(QLatin1String("; sounds will be played again once it")),
                 qPrintable(lines.join(QLatin1Char('\n'))));
    } else {
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
    }
}

QTEST_MAIN(RealSoundTest)
#include "tst_realsound.moc"
