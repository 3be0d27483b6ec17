// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A course started while there is no audio server at all, as when the desktop's
// sound server starts after the course at login, or the learner starts one by
// hand: meanwhile every sound returns at once, starts no process, and the terminal
// gets one line; the first click once a server is there is heard, whole and at
// once. Qt 6.4's audio library looks for the server once, as the course starts,
// and never again.
#include "reliability/childprocesses.h"
#include "reliability/stderrcapture.h"
#include "shell/content.h"
#include "shell/mediacommand.h"
#include "support/audioserver.h"
#include "support/coursefixture.h"
#include "support/heardsounds.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

constexpr int toneMs = 300;

void waitForTheEndOfTheSound()
{
    QTRY_VERIFY_WITH_TIMEOUT(!MediaCommand::busy(), 5000);
}

} // namespace

class LateServerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theFirstClickOnceThereIsAServerIsHeard_data();
    void theFirstClickOnceThereIsAServerIsHeard();

private:
    QByteArray heardAfter(const std::function<void()> &click, int *clickedAtMs);

    PrivateAudioServer server;
    QTemporaryDir folder;
    bool courseStarted = false;
};

void LateServerTest::initTestCase()
{
    QString whyNot;
    if (!server.pointAt(QStringLiteral("course"), &whyNot))
        QSKIP(qPrintable(whyNot));
    writeToneWave(folder.filePath(QStringLiteral("low.wav")), toneMs, 22050, 440);
    writeToneWave(folder.filePath(QStringLiteral("high.wav")), toneMs, 22050, 880);
    Content::setRootForTesting(folder.path());
}

void LateServerTest::theFirstClickOnceThereIsAServerIsHeard_data()
{
    // What the course's audio library finds where the server's socket goes as the
    // course starts: nothing, or the socket of a server that crashed, which refuses it.
    QTest::addColumn<bool>("deadSocket");
    QTest::newRow("nothing") << false;
    QTest::newRow("a crashed server's socket") << true;
}

// Each row in a course of its own (see CMakeLists.txt).
void LateServerTest::theFirstClickOnceThereIsAServerIsHeard()
{
    QFETCH(bool, deadSocket);
    if (courseStarted)
        QSKIP("the course has started already: each row is run in a course of its own");
    courseStarted = true;
    if (deadSocket)
        server.leaveDeadSocket();
    StderrCapture capture;
    MediaCommand::prepare();

    // Meanwhile nothing waits for a sound: one that did would take at least its length.
    for (int click = 0; click < 3; ++click) {
        QElapsedTimer answered;
        answered.start();
        MediaCommand::execute(QStringLiteral("Play c:\\tamildir\\low.wav"));
        QVERIFY2(answered.elapsed() < toneMs, qPrintable(QString::number(answered.elapsed())));
        waitForTheEndOfTheSound();
    }
    QElapsedTimer waited;
    waited.start();
    MediaCommand::playAndWait(QStringLiteral("c:\\tamildir\\low.wav"));
    QVERIFY2(waited.elapsed() < toneMs, qPrintable(QString::number(waited.elapsed())));
    waitForTheEndOfTheSound();
    QVERIFY(!anyProcessStarted());

    QString whyNot;
    QVERIFY2(server.restart(&whyNot), qPrintable(whyNot));
    // The first click as soon as the test can hear the sink, once the server answers.
    int clickedAtMs = 0;
    QList<Heard> heard = heardSounds(
        heardAfter([] { MediaCommand::execute(QStringLiteral("Play c:\\tamildir\\high.wav")); },
                   &clickedAtMs));
    QString what = QStringLiteral("clicked at %1 ms; %2").arg(clickedAtMs).arg(describe(heard));
    QVERIFY2(heard.size() == 1, qPrintable(what));
    QVERIFY2(notWhole(heard[0], 880, toneMs).isEmpty(), qPrintable(what));
    QVERIFY2(heard[0].startMs - clickedAtMs < answerWithinMs, qPrintable(what));

    // Sound is back: a waiting play waits for its sound again, and it is heard.
    qint64 waitedMs = 0;
    heard = heardSounds(heardAfter(
        [&waitedMs] {
            QElapsedTimer clock;
            clock.start();
            MediaCommand::playAndWait(QStringLiteral("c:\\tamildir\\low.wav"));
            waitedMs = clock.elapsed();
        },
        &clickedAtMs));
    what = QStringLiteral("waited %1 ms; %2").arg(waitedMs).arg(describe(heard));
    QVERIFY2(heard.size() == 1, qPrintable(what));
    QVERIFY2(notWhole(heard[0], 440, toneMs).isEmpty(), qPrintable(what));
    QVERIFY2(waitedMs >= toneMs, qPrintable(what));

    // The server's own lines come through the same standard error.
    const QStringList lines =
        capture.finish().filter(QRegularExpression(QStringLiteral("^miradole: ")));
    QCOMPARE(lines, QStringList{"miradole: no audio device is available; sounds will be played "
                                "once there is one"});
}

// What the sink plays from a click made as soon as the recording has begun; where
// in the recording the click was made.
QByteArray LateServerTest::heardAfter(const std::function<void()> &click, int *clickedAtMs)
{
    waitForTheEndOfTheSound();
    MonitorRecording recording;
    recording.start(QStringLiteral("course.monitor"));
    *clickedAtMs = recording.recordedMs();
    click();
    QTest::qWait(answerWithinMs + toneMs);
    return recording.stop();
}

QTEST_MAIN(LateServerTest)
#include "tst_lateserver.moc"
