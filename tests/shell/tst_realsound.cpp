// Real sound: a private audio server with a null sink, the real interpreter, and
// a recording of what came out of the sink. Checks that the right file is heard,
// whole, that waiting playback says words one after another without overlap, and
// that windows made ahead wait for a sound to end.
#include "shell/audiooutput.h"
#include "shell/content.h"
#include "shell/mediacommand.h"
#include "shell/miradole.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace {

constexpr int recordRate = 48000;
constexpr int windowMs = 20;

// The dominant pitch of each 20 ms of the recording, estimated from zero
// crossings; 0 for silence.
std::vector<int> pitchPerWindow(const QByteArray &raw)
{
    const auto *samples = reinterpret_cast<const qint16 *>(raw.constData());
    const qsizetype count = raw.size() / 2;
    const int window = recordRate * windowMs / 1000;
    std::vector<int> pitches;
    for (qsizetype start = 0; start + window <= count; start += window) {
        int peak = 0;
        int crossings = 0;
        for (int i = 1; i < window; ++i) {
            peak = qMax(peak, qAbs(int(samples[start + i])));
            if ((samples[start + i - 1] < 0) != (samples[start + i] < 0))
                ++crossings;
        }
        pitches.push_back(peak < 1000 ? 0 : crossings * 1000 / windowMs / 2);
    }
    return pitches;
}

// The sounds heard, in order, as (pitch, milliseconds). Each window is matched to
// the nearest expected pitch, or is silence (0). A lone window of another pitch is
// where a sound starts, ends or gives way to the next, or a misreading, and is
// left out; silence, even one window of it, parts two sounds.
QList<QPair<int, int>> sounds(const std::vector<int> &pitches, const QList<int> &expected)
{
    QList<QPair<int, int>> runs;
    for (int pitch : pitches) {
        int match = -1;
        for (int candidate : expected) {
            if (qAbs(pitch - candidate) <= 40)
                match = candidate;
        }
        if (pitch == 0)
            match = 0;
        if (!runs.isEmpty() && runs.last().first == match)
            runs.last().second += windowMs;
        else
            runs.append({match, windowMs});
    }
    runs.removeIf(
        [](const QPair<int, int> &run) { return run.first > 0 && run.second <= windowMs; });
    runs.removeIf([](const QPair<int, int> &run) { return run.first < 0; });
    QList<QPair<int, int>> heard;
    for (const auto &run : std::as_const(runs)) {
        if (!heard.isEmpty() && heard.last().first == run.first)
            heard.last().second += run.second + windowMs;
        else
            heard.append(run);
    }
    heard.removeIf([](const QPair<int, int> &run) { return run.first == 0; });
    return heard;
}

// The pitches heard, for a failure message.
QByteArray describe(const std::vector<int> &pitches)
{
    QByteArray text;
    for (int pitch : pitches)
        text += QByteArray::number(pitch) + ' ';
    return text;
}

} // namespace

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

private:
    void startRecording();
    QByteArray stopRecording();

    QTemporaryDir runtime;
    QTemporaryDir folder;
    QProcess server;
    QProcess recorder;
};

void RealSoundTest::initTestCase()
{
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
    if (pulseaudio.isEmpty() || parec.isEmpty())
        QSKIP("pulseaudio and parec are not installed: no private audio server to play on");

    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(runtime.path()) + "/pulse/native");
    server.setProgram(pulseaudio);
    server.setArguments({"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                         "--use-pid-file=no", "-L", "module-null-sink sink_name=course", "-L",
                         "module-native-protocol-unix", "--log-target=stderr"});
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start();
    QVERIFY(server.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(runtime.filePath("pulse/native")), 10000);

    for (const auto &[name, pitch] :
         {std::pair{"low.wav", 440}, {"middle.wav", 660}, {"high.wav", 880}})
        writeToneWave(folder.filePath(QLatin1String(name)), 300, 22050, pitch);
    Content::setRootForTesting(folder.path());
    MediaCommand::prepare();
}

void RealSoundTest::cleanupTestCase()
{
    Content::setRootForTesting({});
    server.terminate();
    server.waitForFinished();
}

void RealSoundTest::startRecording()
{
    recorder.start(QStringLiteral("parec"), {"-d", "course.monitor", "--raw", "--format=s16le",
                                             QStringLiteral("--rate=%1").arg(recordRate),
                                             "--channels=1", "--latency-msec=10"});
    QVERIFY(recorder.waitForStarted());
    // Recording has begun once the sink's monitor delivers its first (silent) data.
    recorder.waitForReadyRead(3000);
    QTest::qWait(100);
}

QByteArray RealSoundTest::stopRecording()
{
    QTest::qWait(300);
    recorder.terminate();
    recorder.waitForFinished();
    return recorder.readAllStandardOutput();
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
        miradole *menu = Windows::show<miradole>();
        CourseFixture::lookThrough(menu->findChild<QMenu *>(QStringLiteral("begin")));
        QTest::qWait(400);
        QVERIFY(AudioOutput::instance().busy());
        QCOMPARE(windowsMadeAhead(), QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(!AudioOutput::instance().busy(), 3000);
        QTRY_COMPARE(windowsMadeAhead(),
                     QStringList({QStringLiteral("Form3"), QStringLiteral("Form4"),
                                  QStringLiteral("Form5"), QStringLiteral("Form6")}));
    }
    Content::setRootForTesting(folder.path());
}

QTEST_MAIN(RealSoundTest)
#include "tst_realsound.moc"
