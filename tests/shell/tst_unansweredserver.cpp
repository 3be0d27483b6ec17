// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The course started while the audio server takes connections but does not
// answer them, as one stuck on a resume does: nothing the learner sees waits for
// it, the terminal gets one line, and the course's sounds are heard once the
// server answers.
#include "course/about.h"
#include "reliability/stderrcapture.h"
#include "shell/content.h"
#include "shell/mediacommand.h"
#include "support/audioserver.h"
#include "support/coursefixture.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class UnansweredServerTest : public QObject
{
    Q_OBJECT

private slots:
    void nothingWaitsAndSoundComesWhenTheServerAnswers();

private:
    PrivateAudioServer server;
    QTemporaryDir folder;
};

void UnansweredServerTest::nothingWaitsAndSoundComesWhenTheServerAnswers()
{
    QString whyNot;
    if (!server.start(QStringLiteral("course"), &whyNot))
        QSKIP(qPrintable(whyNot));
    writeToneWave(folder.filePath(QStringLiteral("high.wav")), 300, 22050, 880);
    Content::setRootForTesting(folder.path());
    server.freeze();
    StderrCapture capture;

    // The title window, as the course starts, and its clock: a timer of 50 ms
    // fires on time throughout.
    MediaCommand::prepare();
    Form2 title;
    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    QElapsedTimer clock;
    clock.start();
    qint64 longestGap = 0;
    qint64 last = 0;
    QTimer ticks;
    connect(&ticks, &QTimer::timeout, [&] {
        longestGap = qMax(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    ticks.start(50);
    for (int click = 0; click < 6; ++click) {
        QElapsedTimer answered;
        answered.start();
        MediaCommand::execute(QStringLiteral("Play c:\\tamildir\\high.wav"));
        QVERIFY2(answered.elapsed() < 50, qPrintable(QString::number(answered.elapsed())));
        QTest::qWait(500);
    }
    QVERIFY2(longestGap < 150, qPrintable(QStringLiteral("%1 ms without a tick").arg(longestGap)));

    server.thaw();
    QVERIFY(QTest::qWaitFor([&] { return server.run(QStringLiteral("pactl"), {"info"}, 2000); }));
    MonitorRecording recording;
    recording.start(QStringLiteral("course.monitor"));
    MediaCommand::execute(QStringLiteral("Play c:\\tamildir\\high.wav"));
    QTest::qWait(600);
    const std::vector<int> pitches = pitchPerWindow(recording.stop());
    const QStringList lines =
        capture.finish().filter(QRegularExpression(QStringLiteral("^miradole: ")));

    const auto heard = sounds(pitches, {880});
    QVERIFY2(heard.size() == 1 && heard[0].first == 880 && heard[0].second >= 260,
             describe(pitches).constData());
    QVERIFY2(lines.size() == 1 && lines[0].contains(QLatin1String("audio server")),
             qPrintable(lines.join(QLatin1Char('\n'))));
}

QTEST_MAIN(UnansweredServerTest)
#include "tst_unansweredserver.moc"
