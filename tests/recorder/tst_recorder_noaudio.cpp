// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The teachers' recorder on a machine with no audio server: Play and Hear the take
// say that nothing can be heard, and why, the first time and every time after;
// Record says that there is no audio device at all, not that a microphone is
// missing.
#include "data/audio.h"
#include "recorder/recorderwindow.h"
#include "recorderdriver.h"
#include "reliability/noaudioserver.h"
#include "reliability/quietplatform.h"
#include "support/coursefixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <cmath>

namespace {

const QString noSound = QStringLiteral("Nothing can be heard: no audio device is available");

QString chosenFile(QWidget *recorder)
{
    return recorder->findChild<QTreeWidget *>(QStringLiteral("recordings"))->currentItem()->text(0);
}

} // namespace

class RecorderNoAudioTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void playSaysNothingCanBeHeard();
    void hearingTheTakeSaysNothingCanBeHeard();
    void recordSaysThereIsNoAudioDevice();

private:
    QTemporaryDir emptyRuntime;
    QTemporaryDir waves;
};

void RecorderNoAudioTest::initTestCase()
{
    hideOffscreenPlatformNotices();
    leaveNoAudioServer(emptyRuntime.path());
    Clip word{22050, {}};
    for (int i = 0; i < 22050 / 2; ++i)
        word.samples.push_back(float(0.3 * std::sin(2 * M_PI * 440 * i / 22050.0)));
    QString error;
    QVERIFY2(writeClip(waves.filePath("word.wav"), word, &error), qPrintable(error));
}

// Runs first: the audio output finds out only at this first sound that there is none.
void RecorderNoAudioTest::playSaysNothingCanBeHeard()
{
    CourseFixture course;
    course.recorder.passSoundsThrough = true;
    RecorderWindow window;
    window.show();
    writeToneWave(course.contentPath(chosenFile(&window)), 300);
    auto *play = window.findChild<QPushButton *>(QStringLiteral("play"));
    for (int click = 1; click <= 2; ++click) {
        CourseFixture::click(play);
        QTRY_COMPARE_WITH_TIMEOUT(course.recorder.messages.size(), click, 5000);
        QVERIFY2(course.recorder.messages.last().startsWith(noSound),
                 qPrintable(course.recorder.messages.last()));
    }
    QVERIFY(window.findChild<QLabel *>(QStringLiteral("status"))->text().startsWith(noSound));
}

void RecorderNoAudioTest::hearingTheTakeSaysNothingCanBeHeard()
{
    CourseFixture course;
    RecorderWindow window;
    window.show();
    QVERIFY(useSoundFile(&window, waves.filePath("word.wav")));
    QCOMPARE(course.recorder.messages, QStringList());
    CourseFixture::click(window.findChild<QPushButton *>(QStringLiteral("playTake")));
    QCOMPARE(course.recorder.messages.size(), 1);
    QVERIFY2(course.recorder.messages[0].startsWith(noSound),
             qPrintable(course.recorder.messages[0]));
}

void RecorderNoAudioTest::recordSaysThereIsNoAudioDevice()
{
    CourseFixture course;
    RecorderWindow window;
    window.show();
    auto *record = window.findChild<QPushButton *>(QStringLiteral("record"));
    CourseFixture::click(record);
    QCOMPARE(course.recorder.messages.size(), 1);
    QVERIFY2(course.recorder.messages[0].startsWith(
                 QLatin1String("Nothing can be recorded: no audio device is available")),
             qPrintable(course.recorder.messages[0]));
    QVERIFY2(course.recorder.messages[0].contains(QLatin1String("no audio server answers")),
             qPrintable(course.recorder.messages[0]));
    QCOMPARE(record->text(), QStringLiteral("&Record"));
    QVERIFY(!window.findChild<QPushButton *>(QStringLiteral("save"))->isEnabled());
}

QTEST_MAIN(RecorderNoAudioTest)
#include "tst_recorder_noaudio.moc"
