// Real sound: a private audio server with a null sink, the real interpreter, and
// a recording of what came out of the sink. Checks that the right file is heard,
// whole, that waiting playback says words one after another without overlap, and
// that windows made ahead wait for a sound to end; and that a teacher's recording
// is heard in place of the installed one, unless it cannot be played.
#include "reliability/stderrcapture.h"
#include "shell/audiooutput.h"
#include "shell/content.h"
#include "shell/mediacommand.h"
#include "shell/miradole.h"
#include "shell/windows.h"
#include "support/audioserver.h"
#include "support/coursefixture.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <vector>

class RealSoundTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void playCommandSoundsTheRightFile_data();
    void playCommandSoundsTheRightFile();
    void waitingPlaybackSaysWordsInOrder();
    void waitingPlaybackKeepsPainting();
    void windowsAreNotMadeAheadWhileASoundPlays();
    void teachersRecordingIsHeardInstead_data();
    void teachersRecordingIsHeardInstead();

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
    Content::setRootForTesting(folder.path());
    MediaCommand::prepare();
}

void RealSoundTest::cleanupTestCase()
{
    Content::setRootForTesting({});
}

void RealSoundTest::startRecording()
{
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
    const std::vector<int> pitches = pitchPerWindow(stopRecording());
    const auto heard = sounds(pitches, {440, 660, 880});

    QVERIFY2(heard.size() == 1, describe(pitches).constData());
    QCOMPARE(heard[0].first, pitch);
    // The whole sound, not a part of it.
    QVERIFY2(qAbs(heard[0].second - 300) <= 60, qPrintable(QString::number(heard[0].second)));
}

void RealSoundTest::waitingPlaybackSaysWordsInOrder()
{
    startRecording();
    QElapsedTimer clock;
    clock.start();
    for (const char *word :
         {"c:\\tamildir\\low.wav", "c:\\tamildir\\middle.wav", "c:\\tamildir\\high.wav"})
        MediaCommand::playAndWait(QLatin1String(word));
    const qint64 elapsed = clock.elapsed();
    const std::vector<int> pitches = pitchPerWindow(stopRecording());
    const auto heard = sounds(pitches, {440, 660, 880});

    // Three whole words in order; overlapping words would mix into pitches of
    // neither, and each word would be cut short.
    QVERIFY2(heard.size() == 3, describe(pitches).constData());
    const int expected[] = {440, 660, 880};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(heard[i].first, expected[i]);
        QVERIFY2(qAbs(heard[i].second - 300) <= 60, qPrintable(QString::number(heard[i].second)));
    }
    // Each call waited for its word: three words take three words' time.
    QVERIFY2(elapsed >= 850 && elapsed < 2000, qPrintable(QString::number(elapsed)));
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

void RealSoundTest::windowsAreNotMadeAheadWhileASoundPlays()
{
    // Windows are made ahead on the thread that feeds the sound; they wait for it.
    {
        CourseFixture course;
        writeToneWave(course.contentPath(QStringLiteral("long.wav")), 800);
        MediaCommand::execute(QStringLiteral("Play c:\\tamildir\\long.wav"));
        QVERIFY(AudioOutput::instance().busy());
        Windows::show<miradole>();
        QTest::qWait(400);
        QVERIFY(AudioOutput::instance().busy());
        QCOMPARE(windowsMadeAhead(), QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(!AudioOutput::instance().busy(), 3000);
        QTRY_COMPARE(windowsMadeAhead(), exerciseWindowNames());
    }
    Content::setRootForTesting(folder.path());
}

void RealSoundTest::teachersRecordingIsHeardInstead_data()
{
    QTest::addColumn<QByteArray>("teachers"); // the teacher's low.wav; empty for a good tone
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("reports");
    QTest::newRow("the teacher's") << QByteArray() << 660 << 0;
    QTest::newRow("damaged") << QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ") << 440 << 1;
    QTest::newRow("not a wave") << QByteArray("a teacher's notes\n") << 440 << 1;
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
    } else {
        QFile file(mine);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(teachers);
    }
    Content::setTeacherRootForTesting(this->teachers.path());
    startRecording();
    StderrCapture capture;
    MediaCommand::playAndWait(QStringLiteral("c:\\tamildir\\low.wav"));
    const QStringList lines = capture.finish();
    const std::vector<int> pitches = pitchPerWindow(stopRecording());
    Content::setTeacherRootForTesting({});
    QFile::remove(mine);

    const auto heard = sounds(pitches, {440, 660, 880});
    QVERIFY2(heard.size() == 1, describe(pitches).constData());
    QCOMPARE(heard[0].first, pitch);
    QCOMPARE(lines.size(), reports);
    for (const QString &line : lines)
        QVERIFY2(line.contains(QLatin1String("teacher's recording")) &&
                     line.contains(QLatin1String("installed one instead")),
                 qPrintable(line));
}

QTEST_MAIN(RealSoundTest)
#include "tst_realsound.moc"
