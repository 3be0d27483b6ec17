// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's recorder with a real microphone: a private audio server whose
// default input hears a null sink, into which a known wave is played while the
// recorder records. Checks that the saved file holds that sound, trimmed
// and at the course's level; that the course then plays the teacher's file; that a
// silent or clipped take is refused without touching a good file; and that going
// back to the course's recording deletes the teacher's.
#include "data/audio.h"
#include "data/tamilcodec.h"
#include "recorder/recorderwindow.h"
#include "recorder/recordings.h"
#include "shell/content.h"
#include "shell/mediacommand.h"
#include "shell/wavedata.h"
#include "support/audioserver.h"
#include "support/coursefixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>

namespace {

constexpr int rate = 48000;

// Silence, a 440 Hz tone, a 660 Hz tone, silence: the two tones tell the start of
// the take from its end, and the silence is what the recorder must trim.
Clip spokenWord(double amplitude)
{
    Clip clip{rate, {}};
    const auto tone = [&](double seconds, double pitch, double level) {
        const int count = int(seconds * rate);
        for (int i = 0; i < count; ++i)
            clip.samples.push_back(float(level * std::sin(2 * M_PI * pitch * i / rate)));
    };
    tone(0.4, 0, 0);
    tone(0.3, 440, amplitude);
    tone(0.3, 660, amplitude);
    tone(0.4, 0, 0);
    return clip;
}

// A square wave at full scale, as a microphone gives when it is overdriven.
Clip overdriven()
{
    Clip clip{rate, std::vector<float>(size_t(rate), 0.0f)};
    for (size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = (i / 50) % 2 ? 0.998f : -0.998f;
    return clip;
}

QByteArray pcm16(const Clip &clip)
{
    QByteArray raw;
    for (float sample : clip.samples) {
        const qint16 value = qint16(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
        raw.append(reinterpret_cast<const char *>(&value), 2);
    }
    return raw;
}

template <typename Control> Control *control(QWidget *window, const char *name)
{
    return window->findChild<Control *>(QLatin1String(name));
}

} // namespace

class RecorderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listsEveryRecordingWithWhatItSays();
    void recordsSavesAndTheCoursePlaysIt();
    void refusesABadTake_data();
    void refusesABadTake();
    void revertsToTheCoursesRecording();

private:
    struct Shown
    {
        int loudestDb;  // the most the level meter showed
        double seconds; // the time shown just before the take ended
    };
    // Records while the wave plays into the room.
    Shown recordWhilePlaying(QWidget *window, const QString &wave);
    void choose(QWidget *window, const QString &file);

    PrivateAudioServer server;
    QTemporaryDir waves;
};

void RecorderTest::initTestCase()
{
    QString whyNot;
    if (!server.start(QStringLiteral("room"), &whyNot))
        QSKIP(qPrintable(whyNot));
    // The room's microphone: a source of its own (the audio library offers no monitor
    // as an input) that hears what is played into the room.
    QVERIFY(server.run(QStringLiteral("pactl"), {"load-module", "module-remap-source",
                                                 "source_name=microphone", "master=room.monitor"}));
    QVERIFY(server.run(QStringLiteral("pactl"), {"set-default-source", "microphone"}));
    QString error;
    QVERIFY2(writeClip(waves.filePath("word.wav"), spokenWord(0.3), &error), qPrintable(error));
    QVERIFY2(writeClip(waves.filePath("clipped.wav"), overdriven(), &error), qPrintable(error));
    QVERIFY2(writeClip(waves.filePath("quiet.wav"), spokenWord(0.004), &error), qPrintable(error));
    MediaCommand::prepare();
}

void RecorderTest::choose(QWidget *window, const QString &file)
{
    auto *list = control<QTreeWidget>(window, "recordings");
    const QList<QTreeWidgetItem *> found = list->findItems(file, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    CourseFixture::click(list->viewport()); // the list has the focus, as for a teacher
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
    QCOMPARE(list->currentItem(), found.first());
}

RecorderTest::Shown RecorderTest::recordWhilePlaying(QWidget *window, const QString &wave)
{
    auto *record = control<QPushButton>(window, "record");
    auto *meter = control<QProgressBar>(window, "meter");
    auto *time = control<QLabel>(window, "time");
    int loudest = meter->minimum();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { loudest = qMax(loudest, meter->value()); });
    watch.start(10);

    CourseFixture::click(record);
    if (record->text() != QLatin1String("&Stop"))
        return {loudest, 0}; // the recorder said why, in a message
    QTest::qWait(200);
    if (!wave.isEmpty()) {
        // Played while the recorder goes on hearing and showing the level.
        QProcess player;
        player.start(QStringLiteral("paplay"), {"-d", "room", waves.filePath(wave)});
        // How long it played shows in the time the recorder shows.
        static_cast<void>(
            QTest::qWaitFor([&] { return player.state() == QProcess::NotRunning; }, 10000));
    } else {
        QTest::qWait(1400);
    }
    QTest::qWait(300);
    const double seconds = time->text().section(QLatin1Char(':'), 1).toDouble();
    CourseFixture::click(record);
    return {loudest, seconds};
}

void RecorderTest::listsEveryRecordingWithWhatItSays()
{
    CourseFixture course;
    RecorderWindow window;
    window.show();
    auto *list = control<QTreeWidget>(&window, "recordings");
    // The course's 73 sounds, each once.
    QCOMPARE(list->topLevelItemCount(), 73);
    const auto row = [&](const char *file) {
        const QList<QTreeWidgetItem *> found =
            list->findItems(QLatin1String(file), Qt::MatchExactly);
        return found.isEmpty() ? QStringList()
                               : QStringList{found[0]->text(1), found[0]->text(2),
                                             found[0]->text(3), found[0]->text(4)};
    };
    QCOMPARE(
        row("ka.wav"),
        (QStringList{QStringLiteral("க"), "letter",
                     "ka (k, at the back of the mouth), said doubled inside a word, as in \"akka\"",
                     "the course's"}));
    QCOMPARE(row("naan.wav").mid(0, 3), (QStringList{QStringLiteral("நான்"), "words", "I"}));
    // A line the dialogue window keeps in its font's codes, shown in Unicode.
    QCOMPARE(row("c3.wav").at(0), Tamil::toUnicode(Tamil::codes(
                                      "b6 c0 d5 2e 20 bd c0 c2 d4 bf d5 a7 d9 c1 2e 20 c9 a8 "
                                      "d7 c6 d4 e7 20 bc d4 aa 20 bd d4 af a1 b4 c1 d4 a3 2e")));
    // A story sentence, from the story the reading window shows.
    QVERIFY(row("sent9.wav").at(0).size() > 5);
    QCOMPARE(row("sent9.wav").at(1), QStringLiteral("story sentence 9"));
    QCOMPARE(row("bark.wav").mid(0, 2), (QStringList{QString(), "sound"}));
    for (const Recording &recording : courseRecordings()) {
        if (recording.says != QLatin1String("sound"))
            QVERIFY2(!recording.tamil.isEmpty(), qPrintable(recording.file));
    }
}

void RecorderTest::recordsSavesAndTheCoursePlaysIt()
{
    CourseFixture course;
    writeToneWave(course.contentPath("ka.wav"), 300, 22050, 880);
    RecorderWindow window;
    window.show();
    choose(&window, QStringLiteral("ka.wav"));

    CourseFixture::click(control<QPushButton>(&window, "play"));
    QCOMPARE(course.recorder.soundCommands, QStringList{"Play c:\\tamildir\\ka.wav"});

    const Shown shown = recordWhilePlaying(&window, QStringLiteral("word.wav"));
    QCOMPARE(course.recorder.messages, QStringList());
    // The tones stand at 0.3 of full scale, about -10 dB; the wave lasts 1.4 s.
    QVERIFY2(shown.loudestDb >= -14 && shown.loudestDb <= -8,
             qPrintable(QString::number(shown.loudestDb)));
    QVERIFY2(shown.seconds >= 1.4 && shown.seconds < 5, qPrintable(QString::number(shown.seconds)));
    // The take is heard back as it will be saved.
    MonitorRecording takeHeard;
    takeHeard.start(QStringLiteral("room.monitor"));
    CourseFixture::click(control<QPushButton>(&window, "playTake"));
    QTest::qWait(800);
    const std::vector<int> heardBack = pitchPerWindow(takeHeard.stop());
    const auto heardBackSounds = sounds(heardBack, {440, 660});
    QVERIFY2(heardBackSounds.size() == 2 && heardBackSounds[0].first == 440 &&
                 heardBackSounds[1].first == 660,
             describe(heardBack).constData());
    CourseFixture::click(control<QPushButton>(&window, "save"));
    QCOMPARE(course.recorder.messages, QStringList());

    // The saved file holds the two tones, in order, with the silence trimmed (the
    // course's rules leave at most 5 ms before and 60 ms after the sound) and at the
    // course's level.
    const WaveData saved = decodeWave(course.teacherPath("ka.wav"));
    QVERIFY2(saved.ok(), qPrintable(saved.error));
    QVERIFY2(saved.durationMs() >= 570 && saved.durationMs() <= 700,
             qPrintable(QString::number(saved.durationMs())));
    Clip clip{saved.sampleRate, saved.samples};
    const std::vector<int> pitches = pitchPerWindow(pcm16(clip), saved.sampleRate);
    const auto heard = sounds(pitches, {440, 660});
    QVERIFY2(heard.size() == 2, describe(pitches).constData());
    QCOMPARE(heard[0].first, 440);
    QCOMPARE(heard[1].first, 660);
    QVERIFY2(pitches.front() != 0, describe(pitches).constData());
    QVERIFY2(qAbs(activeLevelDb(clip) + 18.0) < 1.0,
             qPrintable(QString::number(activeLevelDb(clip))));
    QCOMPARE(control<QTreeWidget>(&window, "recordings")->currentItem()->text(4),
             QStringLiteral("yours"));

    // The course now plays the teacher's recording, not its own 880 Hz one.
    MonitorRecording recording;
    recording.start(QStringLiteral("room.monitor"));
    MediaCommand::playAndWait(QStringLiteral("c:\\tamildir\\ka.wav"));
    const std::vector<int> played = pitchPerWindow(recording.stop());
    const auto playedSounds = sounds(played, {440, 660, 880});
    QVERIFY2(playedSounds.size() == 2, describe(played).constData());
    QCOMPARE(playedSounds[0].first, 440);
    QCOMPARE(playedSounds[1].first, 660);
}

void RecorderTest::refusesABadTake_data()
{
    QTest::addColumn<QString>("wave"); // played into the room; empty for nothing
    QTest::addColumn<QString>("message");
    QTest::newRow("silent") << QString() << "The take is silent";
    QTest::newRow("too quiet") << "quiet.wav"
                               << "The take is silent";
    QTest::newRow("clipped") << "clipped.wav"
                             << "The take is clipped";
}

void RecorderTest::refusesABadTake()
{
    QFETCH(QString, wave);
    QFETCH(QString, message);
    CourseFixture course;
    // The teacher's good recording, which a bad take must not replace.
    QVERIFY(QDir().mkpath(course.teacherPath({})));
    writeToneWave(course.teacherPath("ma.wav"), 300, 22050, 660);
    QFile good(course.teacherPath("ma.wav"));
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray before = good.readAll();
    good.close();

    RecorderWindow window;
    window.show();
    choose(&window, QStringLiteral("ma.wav"));
    recordWhilePlaying(&window, wave);
    QCOMPARE(course.recorder.messages.size(), 1);
    QVERIFY2(course.recorder.messages[0].startsWith(message),
             qPrintable(course.recorder.messages[0]));
    QVERIFY(!control<QPushButton>(&window, "save")->isEnabled());
    CourseFixture::click(control<QPushButton>(&window, "save"));
    QVERIFY(good.open(QIODevice::ReadOnly));
    QCOMPARE(good.readAll(), before);
    QCOMPARE(QDir(course.teacherPath({})).entryList(QDir::Files | QDir::Hidden),
             QStringList{"ma.wav"});
}

void RecorderTest::revertsToTheCoursesRecording()
{
    CourseFixture course;
    QVERIFY(QDir().mkpath(course.teacherPath({})));
    writeToneWave(course.contentPath("pa.wav"), 300);
    writeToneWave(course.teacherPath("PA.WAV"), 300);
    RecorderWindow window;
    window.show();
    choose(&window, QStringLiteral("pa.wav"));
    auto *list = control<QTreeWidget>(&window, "recordings");
    QCOMPARE(list->currentItem()->text(4), QStringLiteral("yours"));
    auto *revert = control<QPushButton>(&window, "revert");
    QVERIFY(revert->isEnabled());
    CourseFixture::click(revert);
    QVERIFY(!QFile::exists(course.teacherPath("PA.WAV")));
    QCOMPARE(list->currentItem()->text(4), QStringLiteral("the course's"));
    QVERIFY(!revert->isEnabled());
    QCOMPARE(Content::resolve(QStringLiteral("c:\\tamildir\\pa.wav")).filePath,
             QFileInfo(course.contentPath("pa.wav")).canonicalFilePath());
}

QTEST_MAIN(RecorderTest)
#include "tst_recorder.moc"
