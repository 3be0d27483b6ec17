// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A machine with no sound at all: no audio server, no device. Every way the course
// makes a sound returns at once and the course goes on; the learner's terminal gets
// one line about the missing device, not one per sound; and no sound starts a
// process to look for a server.
#include "childprocesses.h"
#include "course/course.h"
#include "course/miradole.h"
#include "data/tamilcodec.h"
#include "intermediate/mksent.h"
#include "noaudioserver.h"
#include "quietplatform.h"
#include "recorder/recorderwindow.h"
#include "shell/content.h"
#include "shell/mediacommand.h"
#include "shell/sounds.h"
#include "shell/windows.h"
#include "stderrcapture.h"
#include "support/coursefixture.h"
#include "support/mediarecorder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <sndfile.h>

namespace {

// The first sound also looks for the audio server and loads the audio backend.
constexpr qint64 firstSoundMs = 3000;

const QString contentFolder = QStringLiteral(MIRADOLE_CONTENT_DIR);

// How long a sound of the content folder lasts, read from its file ("irukkeen.wav",
// or a command or path that ends in it); 0 for a file that cannot be read. A play
// that waited for its sound takes at least this long on any machine, however fast,
// so a play that returns sooner did not wait for it.
qint64 lengthMsOf(const QString &sound)
{
    const QString path = contentFolder + QLatin1Char('/') + playedFileName(sound);
    SF_INFO info{};
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return 0;
    sf_close(file);
    return info.samplerate > 0 ? info.frames * 1000 / info.samplerate : 0;
}

qint64 millisecondsFor(const std::function<void()> &action)
{
    QElapsedTimer clock;
    clock.start();
    action();
    return clock.elapsed();
}

} // namespace

class NoAudioTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everySoundReturnsPromptly_data();
    void everySoundReturnsPromptly();
    void sentenceIsReadAloudAndTheBuilderGoesOn();
    void recorderSaysThereIsNoAudioDevice();
    void oneDiagnosticForTheMachine();
    void noProcessIsStarted();

private:
    QTemporaryDir emptyRuntime;
    std::unique_ptr<StderrCapture> capture; // all the test's standard error
};

void NoAudioTest::initTestCase()
{
    hideOffscreenPlatformNotices();
    leaveNoAudioServer(emptyRuntime.path());
    capture = std::make_unique<StderrCapture>();
    Content::setRootForTesting(contentFolder);

    const qint64 first = millisecondsFor(&MediaCommand::prepare);
    QVERIFY2(first < firstSoundMs, qPrintable(QStringLiteral("%1 ms").arg(first)));
}

void NoAudioTest::everySoundReturnsPromptly_data()
{
    QTest::addColumn<QString>("sound");
    QTest::addColumn<bool>("waiting");
    QTest::newRow("sound command") << "Play c:\\tamildir\\happy2.wav" << false;
    QTest::newRow("sound command, lower-case verb") << "play c:\\tamildir\\sent5.wav" << false;
    QTest::newRow("sound command, the longest sound") << "Play c:\\tamildir\\consonan.wav" << false;
    QTest::newRow("waiting playback") << "c:\\tamildir\\irukkeen.wav" << true;
    QTest::newRow("waiting playback, a story sentence") << "c:\\tamildir\\sent5.wav" << true;
}

// The services as the real program calls them, and through a recorder that passes
// the sounds on, as the window tests do.
void NoAudioTest::everySoundReturnsPromptly()
{
    QFETCH(QString, sound);
    QFETCH(bool, waiting);
    const qint64 soundMs = lengthMsOf(sound);
    QVERIFY(soundMs > 0);
    for (const bool recorded : {false, true}) {
        std::optional<MediaRecorder> recorder;
        if (recorded) {
            recorder.emplace();
            recorder->passSoundsThrough = true;
        }
        for (int time = 1; time <= 5; ++time) {
            const qint64 taken = millisecondsFor([&] {
                if (waiting)
                    PlayWaveAndWait(sound);
                else
                    PlaySoundCommand(sound);
            });
            QVERIFY2(taken < soundMs, qPrintable(QStringLiteral("%1, time %2: %3 ms of %4 ms")
                                                     .arg(recorded ? "recorded" : "bare")
                                                     .arg(time)
                                                     .arg(taken)
                                                     .arg(soundMs)));
        }
    }
}

// "Check and say" reads an accepted sentence word by word, each word a waiting play:
// the words come and go at once, and the builder takes the next sentence.
void NoAudioTest::sentenceIsReadAloudAndTheBuilderGoesOn()
{
    CourseFixture course;
    Content::setRootForTesting(contentFolder);
    course.recorder.passSoundsThrough = true;
    miradole *menu = Course::show<miradole>();
    CourseFixture::choose(menu->makes);
    mks *builder = Windows::existing<mks>();
    QVERIFY(builder);

    const QString accepted = Tamil::toUnicode(Tamil::codes("d7 c0 d4 a3 bd 20 b6 c0 d5"));
    // Had any word waited for its sound, the reading would last at least as long as
    // the shortest word.
    const qint64 shortestMs =
        std::min({lengthMsOf("naan.wav"), lengthMsOf("nallaa.wav"), lengthMsOf("irukkeen.wav")});
    QVERIFY(shortestMs > 0);
    for (QPushButton *word : {builder->Command2, builder->Command4, builder->Command8})
        CourseFixture::click(word);
    const qint64 taken = millisecondsFor([&] { CourseFixture::click(builder->Command10); });
    QVERIFY2(taken < shortestMs,
             qPrintable(QStringLiteral("%1 ms of %2 ms").arg(taken).arg(shortestMs)));
    QCOMPARE(course.recorder.waitedWaves,
             QStringList({"c:\\tamildir\\naan.wav", "c:\\tamildir\\nallaa.wav",
                          "c:\\tamildir\\irukkeen.wav"}));
    QCOMPARE(builder->report->text(), accepted);

    course.recorder.clear();
    CourseFixture::click(builder->Command9);
    for (QPushButton *word : {builder->Command2, builder->Command8})
        CourseFixture::click(word);
    CourseFixture::click(builder->Command10);
    QCOMPARE(course.recorder.waitedWaves,
             QStringList({"c:\\tamildir\\naan.wav", "c:\\tamildir\\irukkeen.wav"}));
    QCOMPARE(builder->report->text(), accepted);
    QVERIFY(builder->isVisible());
}

// Runs last: by now every path has made its sounds many times over.
// The teachers' recorder on the same machine: Record says there is no audio device
// at all, and there is no take to hear or save.
void NoAudioTest::recorderSaysThereIsNoAudioDevice()
{
    CourseFixture course;
    RecorderWindow window;
    window.show();
    auto *record = window.findChild<QPushButton *>(QStringLiteral("record"));
    QVERIFY(record && record->isEnabled());
    CourseFixture::click(record);
    QCOMPARE(course.recorder.messages.size(), 1);
    QVERIFY2(course.recorder.messages[0].startsWith(
                 QLatin1String("Nothing can be recorded: no audio device is available")),
             qPrintable(course.recorder.messages[0]));
    QCOMPARE(record->text(), QStringLiteral("&Record"));
    QVERIFY(!window.findChild<QPushButton *>(QStringLiteral("save"))->isEnabled());
    QVERIFY(!window.findChild<QPushButton *>(QStringLiteral("playTake"))->isEnabled());
}

void NoAudioTest::oneDiagnosticForTheMachine()
{
    QStringList own;
    for (const QString &line : capture->finish()) {
        if (line.startsWith(QLatin1String("miradole: ")))
            own << line;
    }
    QCOMPARE(
        own,
        QStringList{
            "miradole: no audio device is available; sounds will be played once there is one"});
}

// Every way of making a sound has been tried by now, many times over: not one has
// started a process to look for a server with.
void NoAudioTest::noProcessIsStarted()
{
    QVERIFY(!anyProcessStarted());
}

QTEST_MAIN(NoAudioTest)
#include "tst_noaudio.moc"
