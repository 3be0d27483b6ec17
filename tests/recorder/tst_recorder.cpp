// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's recorder with a real microphone: a private audio server whose
// default input hears a null sink, into which a known wave is played while the
// recorder records. Checks that the saved file holds that sound, trimmed
// and at the course's level; that the course then plays the teacher's file; that a
// silent or clipped take is refused without touching a good file; that a sound
// file the teacher has goes through the same, and an unusable one is refused
// without holding up the window; that going back to the course's recording asks
// first and keeps the teacher's aside, out of the course's way, to be put back;
// that the recorder says where the recordings are kept, and shows the whole text
// to say, its help and its icon; and that it stays legible and whole under a dark
// palette and a larger font.
#include "data/audio.h"
#include "data/tamilcodec.h"
#include "recorder/recorderwindow.h"
#include "recorder/recordings.h"
#include "recorder/take.h"
#include "recorderdriver.h"
#include "shell/content.h"
#include "shell/mediacommand.h"
#include "shell/pictures.h"
#include "shell/wavedata.h"
#include "support/audioserver.h"
#include "support/coursefixture.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <cmath>
#include <sndfile.h>
#include <sys/stat.h>

namespace {

constexpr int rate = 48000;

// Silence, a 440 Hz tone, a 660 Hz tone, silence: the two tones tell the start of
// the take from its end, and the silence is what the recorder must trim.
Clip spokenWord(double amplitude, int rate = ::rate)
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

// Writes a clip in one of the forms libsndfile writes, as two channels when asked,
// the way a teacher's own recorder would have saved it.
bool writeSoundFile(const QString &path, const Clip &clip, int format, int channels)
{
    SF_INFO info{};
    info.samplerate = clip.rate;
    info.channels = channels;
    info.format = format;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    std::vector<float> frames;
    for (float sample : clip.samples)
        frames.insert(frames.end(), size_t(channels), sample);
    const sf_count_t written =
        sf_writef_float(file, frames.data(), sf_count_t(clip.samples.size()));
    sf_close(file);
    return written == sf_count_t(clip.samples.size());
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every name in a folder, hidden ones too.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// Answers the next modal box as the teacher would, by clicking the button with
// that caption (mnemonic marks aside), once it is shown; notes the box's text.
void answerNextBox(const QString &caption, QString *text)
{
    auto *watch = new QTimer;
    QObject::connect(watch, &QTimer::timeout, [watch, caption, text] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        watch->stop();
        watch->deleteLater();
        *text = box->text() + QLatin1Char(' ') + box->informativeText();
        for (QAbstractButton *button : box->buttons()) {
            if (button->text().remove(QLatin1Char('&')) == caption) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        box->reject();
    });
    watch->start(20);
}

// Stands in for the desktop's file manager.
class FolderOpener : public QObject
{
    Q_OBJECT

public:
    FolderOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FolderOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// The contrast of two colours, as the accessibility guidelines measure it: 1 to 21.
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &colour) {
        const auto linear = [](double c) {
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette darkPalette()
{
    QPalette dark;
    const QColor window(45, 45, 48), base(30, 30, 30), text(230, 230, 230);
    for (auto [role, colour] : {std::pair{QPalette::Window, window},
                                {QPalette::WindowText, text},
                                {QPalette::Base, base},
                                {QPalette::AlternateBase, window},
                                {QPalette::Text, text},
                                {QPalette::Button, window},
                                {QPalette::ButtonText, text},
                                {QPalette::ToolTipBase, base},
                                {QPalette::ToolTipText, text},
                                {QPalette::Highlight, QColor(42, 130, 218)},
                                {QPalette::HighlightedText, QColor(Qt::white)}})
        dark.setColor(role, colour);
    return dark;
}

// The take played back, as the teacher hears it before saving it: its two tones, in
// order, on the room's loudspeaker.
void checkHeardBack(QWidget *window)
{
    MonitorRecording takeHeard;
    takeHeard.start(QStringLiteral("room.monitor"));
    CourseFixture::click(control<QPushButton>(window, "playTake"));
    QTest::qWait(800);
    const std::vector<int> heardBack = pitchPerWindow(takeHeard.stop());
    const auto heardBackSounds = sounds(heardBack, {440, 660});
    QVERIFY2(heardBackSounds.size() == 2 && heardBackSounds[0].first == 440 &&
                 heardBackSounds[1].first == 660,
             describe(heardBack).constData());
}

// The saved recording holds the two tones, in order, on one channel, with the silence
// trimmed (the course's rules leave at most 5 ms before and 60 ms after the sound) and
// at the course's level; the list marks it the teacher's.
void checkSaved(const QString &path, QWidget *window)
{
    const WaveData saved = decodeWave(path);
    QVERIFY2(saved.ok(), qPrintable(saved.error));
    QCOMPARE(saved.channels, 1);
    QVERIFY2(saved.durationMs() >= 570 && saved.durationMs() <= 700,
             qPrintable(QString::number(saved.durationMs())));
    const Clip clip{saved.sampleRate, saved.samples};
    const std::vector<int> pitches = pitchPerWindow(pcm16(clip), saved.sampleRate);
    const auto heard = sounds(pitches, {440, 660});
    QVERIFY2(heard.size() == 2 && heard[0].first == 440 && heard[1].first == 660,
             describe(pitches).constData());
    QVERIFY2(pitches.front() != 0, describe(pitches).constData());
    QVERIFY2(qAbs(activeLevelDb(clip) + 18.0) < 1.0,
             qPrintable(QString::number(activeLevelDb(clip))));
    QCOMPARE(control<QTreeWidget>(window, "recordings")->currentItem()->text(4),
             QStringLiteral("yours"));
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
    void asksAndKeepsTheTeachersRecordingAside_data();
    void asksAndKeepsTheTeachersRecordingAside();
    void takesASoundFile_data();
    void takesASoundFile();
    void refusesAnUnusableSoundFile_data();
    void refusesAnUnusableSoundFile();
    void savingSaysWhereTheRecordingsAreKept();
    void aFailedSaveSaysWhere_data();
    void aFailedSaveSaysWhere();
    void showsTheWholeTextToSay_data();
    void showsTheWholeTextToSay();
    void helpAndAboutFromTheKeyboard_data();
    void helpAndAboutFromTheKeyboard();
    void showsTheCoursesIcon();
    void legibleAndWholeUnderADarkPaletteAndALargerFont();
    void saysWhenOnlyTheMicrophoneIsMissing();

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
    bool sound = false; // the private audio server runs
    QString noSound;
    QTemporaryDir waves;
};

#define NEEDS_SOUND()                                                                              \
    do {                                                                                           \
        if (!sound)                                                                                \
            QSKIP(qPrintable(noSound));                                                            \
    } while (false)

void RecorderTest::initTestCase()
{
    // What needs no sound is tested without it too.
    sound = server.start(QStringLiteral("room"), &noSound);
    if (sound) {
        // The room's microphone: a source of its own (the audio library offers no
        // monitor as an input) that hears what is played into the room.
        QVERIFY(
            server.run(QStringLiteral("pactl"), {"load-module", "module-remap-source",
                                                 "source_name=microphone", "master=room.monitor"}));
        QVERIFY(server.run(QStringLiteral("pactl"), {"set-default-source", "microphone"}));
    }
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
    // The course's 73 sounds and its 286 combined letters, each once.
    QCOMPARE(list->topLevelItemCount(), 73 + 286);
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
    // The combined letters, each with the consonant and vowel it joins.
    QCOMPARE(row("letter-kaa.wav"),
             (QStringList{QStringLiteral("கா"), "letter",
                          "the combined letter kaa: k with the vowel aa", "the course's"}));
    QCOMPARE(row("letter-l9.wav").mid(0, 3),
             (QStringList{QStringLiteral("ள்"), "letter",
                          QStringLiteral("the combined letter ḷ: ḷ alone, with the pulli")}));
    for (const Recording &recording : courseRecordings()) {
        if (recording.says != QLatin1String("sound"))
            QVERIFY2(!recording.tamil.isEmpty(), qPrintable(recording.file));
    }
}

void RecorderTest::recordsSavesAndTheCoursePlaysIt()
{
    NEEDS_SOUND();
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
    checkHeardBack(&window);
    if (QTest::currentTestFailed())
        return;
    CourseFixture::click(control<QPushButton>(&window, "save"));
    QCOMPARE(course.recorder.messages, QStringList());

    checkSaved(course.teacherPath("ka.wav"), &window);
    if (QTest::currentTestFailed())
        return;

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
    NEEDS_SOUND();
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

void RecorderTest::asksAndKeepsTheTeachersRecordingAside_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("replaced"); // the course's recording is used after the answer
    QTest::newRow("the teacher thinks again") << "Cancel" << false;
    QTest::newRow("the teacher goes back, then puts theirs back")
        << "Use the course's recording" << true;
}

void RecorderTest::asksAndKeepsTheTeachersRecordingAside()
{
    QFETCH(QString, answer);
    QFETCH(bool, replaced);
    CourseFixture course;
    QVERIFY(QDir().mkpath(course.teacherPath({})));
    writeToneWave(course.contentPath("pa.wav"), 300);
    writeToneWave(course.teacherPath("PA.WAV"), 300, 22050, 660);
    const QByteArray mine = contents(course.teacherPath("PA.WAV"));
    RecorderWindow window;
    window.show();
    choose(&window, QStringLiteral("pa.wav"));
    auto *list = control<QTreeWidget>(&window, "recordings");
    auto *revert = control<QPushButton>(&window, "revert");
    auto *putBack = control<QPushButton>(&window, "putBack");
    QCOMPARE(list->currentItem()->text(4), QStringLiteral("yours"));
    QVERIFY(revert->isEnabled());
    QVERIFY(!putBack->isEnabled());

    QString asked;
    answerNextBox(answer, &asked);
    CourseFixture::click(revert);
    QVERIFY2(asked.contains(QLatin1String("pa.wav")) && asked.contains(Content::teacherRoot()),
             qPrintable(asked));
    if (!replaced) {
        QCOMPARE(contents(course.teacherPath("PA.WAV")), mine);
        QCOMPARE(list->currentItem()->text(4), QStringLiteral("yours"));
        QVERIFY(!putBack->isEnabled());
        return;
    }
    // The course plays its own again, and nothing of the teacher's is left where it looks.
    QCOMPARE(entriesOf(course.teacherPath({})), QStringList());
    QCOMPARE(Content::resolve(QStringLiteral("c:\\tamildir\\pa.wav")).filePath,
             QFileInfo(course.contentPath("pa.wav")).canonicalFilePath());
    QCOMPARE(list->currentItem()->text(4), QStringLiteral("the course's"));
    QVERIFY(!revert->isEnabled());
    QVERIFY(!QDir::cleanPath(Take::asideFolder()).startsWith(Content::teacherRoot()));
    QVERIFY2(control<QLabel>(&window, "status")->text().contains(Take::asideFolder()),
             qPrintable(control<QLabel>(&window, "status")->text()));
    QCOMPARE(course.recorder.messages, QStringList());

    // Still there for a recorder started later.
    RecorderWindow later;
    later.show();
    choose(&later, QStringLiteral("pa.wav"));
    QVERIFY(control<QPushButton>(&later, "putBack")->isEnabled());
    CourseFixture::click(control<QPushButton>(&later, "putBack"));
    QCOMPARE(contents(course.teacherPath("pa.wav")), mine);
    QVERIFY(Content::resolve(QStringLiteral("c:\\tamildir\\pa.wav")).fromTeacher);
    QCOMPARE(control<QTreeWidget>(&later, "recordings")->currentItem()->text(4),
             QStringLiteral("yours"));
    QCOMPARE(entriesOf(Take::asideFolder()), QStringList());
    QVERIFY(!control<QPushButton>(&later, "putBack")->isEnabled());
    QVERIFY(control<QPushButton>(&later, "revert")->isEnabled());
    QCOMPARE(course.recorder.messages, QStringList());
}

void RecorderTest::takesASoundFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("fileRate");
    QTest::newRow("WAV, 24-bit stereo at 44.1 kHz")
        << "mine.wav" << (SF_FORMAT_WAV | SF_FORMAT_PCM_24) << 2 << 44100;
    QTest::newRow("FLAC, mono at 48 kHz")
        << "mine.flac" << (SF_FORMAT_FLAC | SF_FORMAT_PCM_16) << 1 << 48000;
    QTest::newRow("Ogg Vorbis, stereo at 32 kHz")
        << "mine.ogg" << (SF_FORMAT_OGG | SF_FORMAT_VORBIS) << 2 << 32000;
}

// The teacher's own file is trimmed and levelled as a take is, heard, and saved.
void RecorderTest::takesASoundFile()
{
    QFETCH(QString, name);
    QFETCH(int, format);
    QFETCH(int, channels);
    QFETCH(int, fileRate);
    CourseFixture course;
    const QString path = waves.filePath(name);
    QVERIFY(writeSoundFile(path, spokenWord(0.3, fileRate), format, channels));
    RecorderWindow window;
    window.show();
    choose(&window, QStringLiteral("ka.wav"));
    QVERIFY(useSoundFile(&window, path));
    QCOMPARE(course.recorder.messages, QStringList());
    QVERIFY2(control<QLabel>(&window, "status")->text().contains(name),
             qPrintable(control<QLabel>(&window, "status")->text()));
    QVERIFY(control<QPushButton>(&window, "save")->isEnabled());

    if (sound) {
        checkHeardBack(&window);
        if (QTest::currentTestFailed())
            return;
    }

    CourseFixture::click(control<QPushButton>(&window, "save"));
    QCOMPARE(course.recorder.messages, QStringList());
    checkSaved(course.teacherPath("ka.wav"), &window);
}

void RecorderTest::refusesAnUnusableSoundFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // what the message says, beside the file's path
    QTest::newRow("a named pipe") << "pipe.wav"
                                  << "not a regular file";
    QTest::newRow("larger than any recording") << "huge.wav"
                                               << "larger than 64 MB";
    QTest::newRow("not sound") << "notes.wav"
                               << "cannot be used";
    QTest::newRow("longer than a minute") << "long.wav"
                                          << "cannot be used";
    QTest::newRow("silent") << "quiet.wav"
                            << "The file is silent";
    QTest::newRow("clipped") << "clipped.wav"
                             << "The file is clipped";
}

// Refused at once, with the reason, and nothing is saved over a good recording.
void RecorderTest::refusesAnUnusableSoundFile()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    const QString path = waves.filePath(name);
    if (name == QLatin1String("pipe.wav") && !QFile::exists(path))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (name == QLatin1String("huge.wav")) {
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(qint64(100) * 1024 * 1024));
    }
    if (name == QLatin1String("notes.wav")) {
        QFile notes(path);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("Record ka again, more slowly.\n");
    }
    if (name == QLatin1String("long.wav")) {
        Clip minute{8000, std::vector<float>(size_t(8000 * 61), 0.0f)};
        for (size_t i = 0; i < minute.samples.size(); ++i)
            minute.samples[i] = float(0.3 * std::sin(2 * M_PI * 440 * double(i) / 8000));
        QVERIFY(writeSoundFile(path, minute, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1));
    }
    CourseFixture course;
    QVERIFY(QDir().mkpath(course.teacherPath({})));
    writeToneWave(course.teacherPath("ma.wav"), 300, 22050, 660);
    const QByteArray before = contents(course.teacherPath("ma.wav"));
    RecorderWindow window;
    window.show();
    choose(&window, QStringLiteral("ma.wav"));

    QElapsedTimer clock;
    clock.start();
    QVERIFY(useSoundFile(&window, path));
    // Far within the deadline on a file that takes long to read: no file waits at all.
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(course.recorder.messages.size(), 1);
    const QString said = course.recorder.messages[0];
    QVERIFY2(said.contains(message) && !said.endsWith(QLatin1String("..")), qPrintable(said));
    if (!message.startsWith(QLatin1String("The file is")))
        QVERIFY2(said.contains(path), qPrintable(said));
    QVERIFY(!control<QPushButton>(&window, "save")->isEnabled());
    QVERIFY(!control<QPushButton>(&window, "playTake")->isEnabled());
    QCOMPARE(contents(course.teacherPath("ma.wav")), before);
    QCOMPARE(entriesOf(course.teacherPath({})), QStringList{"ma.wav"});
}

void RecorderTest::savingSaysWhereTheRecordingsAreKept()
{
    CourseFixture course;
    FolderOpener opener;
    RecorderWindow window;
    window.show();
    choose(&window, QStringLiteral("ka.wav"));
    QVERIFY(useSoundFile(&window, waves.filePath("word.wav")));
    CourseFixture::click(control<QPushButton>(&window, "save"));
    QCOMPARE(course.recorder.messages, QStringList());
    const QString status = control<QLabel>(&window, "status")->text();
    QVERIFY2(status.contains(QDir(Content::teacherRoot()).filePath("ka.wav")), qPrintable(status));
    QVERIFY2(!status.contains(QLatin1String(".part")), qPrintable(status));
    CourseFixture::click(control<QPushButton>(&window, "openFolder"));
    QCOMPARE(opener.opened, QList<QUrl>{QUrl::fromLocalFile(Content::teacherRoot())});
}

void RecorderTest::aFailedSaveSaysWhere_data()
{
    QTest::addColumn<QString>("inTheWay"); // a folder made where the recorder writes; empty
                                           // for a file in place of the teacher's folder
    QTest::newRow("the teacher's folder cannot be made") << QString();
    QTest::newRow("the recording's name is a folder") << "ka.wav";
    QTest::newRow("the name written first is a folder") << ".ka.wav.part";
}

void RecorderTest::aFailedSaveSaysWhere()
{
    QFETCH(QString, inTheWay);
    CourseFixture course;
    const QString folder = QDir::cleanPath(course.teacherPath({}));
    if (inTheWay.isEmpty()) {
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QDir().mkpath(QDir(folder).filePath(inTheWay)));
    }
    RecorderWindow window;
    window.show();
    choose(&window, QStringLiteral("ka.wav"));
    QVERIFY(useSoundFile(&window, waves.filePath("word.wav")));
    CourseFixture::click(control<QPushButton>(&window, "save"));
    QCOMPARE(course.recorder.messages.size(), 1);
    const QString said = course.recorder.messages[0];
    QVERIFY2(said.startsWith(QLatin1String("The take could not be saved:")), qPrintable(said));
    QVERIFY2(said.contains(folder), qPrintable(said));
    QVERIFY2(!said.contains(QLatin1String(".part")), qPrintable(said));
    QVERIFY2(!said.contains(QLatin1String("..")) && !said.contains(QLatin1String("System error")),
             qPrintable(said));
}

void RecorderTest::showsTheWholeTextToSay_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    const Recording *longest = &courseRecordings().first();
    for (const Recording &recording : courseRecordings()) {
        if (recording.tamil.size() > longest->tamil.size())
            longest = &recording;
    }
    QTest::newRow("the longest text") << longest->file << longest->tamil;
    QTest::newRow("a letter") << "ka.wav" << QStringLiteral("க");
    QTest::newRow("a sound, described in English") << "bark.wav"
                                                   << "a dog barking twice";
}

void RecorderTest::showsTheWholeTextToSay()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    CourseFixture course;
    RecorderWindow window;
    window.resize(1024, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    choose(&window, file);
    auto *script = control<QLabel>(&window, "script");
    QVERIFY(script);
    QCOMPARE(script->text(), text);
    CourseFixture::settle();
    // Whole, in the window, and well larger than the list's text.
    QVERIFY2(script->height() >= script->heightForWidth(script->width()),
             qPrintable(QStringLiteral("%1 < %2")
                            .arg(script->height())
                            .arg(script->heightForWidth(script->width()))));
    QVERIFY(window.rect().contains(script->geometry()));
    QVERIFY2(QFontInfo(script->font()).pixelSize() >= 1.5 * QFontInfo(window.font()).pixelSize(),
             qPrintable(QString::number(QFontInfo(script->font()).pixelSize())));
    // What it means, for the teacher to say it as meant.
    const QString meaning = control<QLabel>(&window, "meaning")->text();
    QVERIFY2(meaning.contains(file), qPrintable(meaning));
}

void RecorderTest::helpAndAboutFromTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << "help";
    QTest::newRow("Alt+H") << int(Qt::Key_H) << int(Qt::AltModifier) << "help";
    QTest::newRow("Alt+B") << int(Qt::Key_B) << int(Qt::AltModifier) << "about";
}

void RecorderTest::helpAndAboutFromTheKeyboard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, dialog);
    CourseFixture course;
    RecorderWindow window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // An access key presses its button as a click would be seen, a moment later.
    QTRY_VERIFY(window.findChild<QDialog *>(dialog));
    auto *shown = window.findChild<QDialog *>(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QString text = shown->findChild<QTextBrowser *>(QStringLiteral("text"))->toPlainText();
    const QString parent = QFileInfo(Content::teacherRoot()).path();
    const QStringList says =
        dialog == QLatin1String("help")
            ? QStringList{Content::teacherRoot(),
                          "instead of its own",
                          "Record",
                          "Removing the course's Debian package leaves",
                          "rm -r '" + parent + "'",
                          Take::asideFolder()}
            : QStringList{"Miradole Recorder", "GPL-3.0-or-later", "Copyright 2026"};
    for (const QString &part : says)
        QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" in:\n") + text));
    QTest::keyClick(shown, Qt::Key_Escape);
    QTRY_VERIFY(!window.findChild<QDialog *>(dialog));
}

void RecorderTest::showsTheCoursesIcon()
{
    CourseFixture course;
    RecorderWindow window;
    window.show();
    const QIcon icon = window.windowIcon();
    QVERIFY(!icon.isNull());
    QCOMPARE(course.recorder.fatalErrors, QStringList());
    // Where no icon theme holds it, as in the build tree, it is the content folder's.
    if (QIcon::fromTheme(QStringLiteral("org.miradole.miradole")).isNull())
        QCOMPARE(icon.pixmap(32).toImage(), CourseIcon().pixmap(32).toImage());
}

// The recorder sets no colour of its own, so the desktop's dark palette serves every
// text; and its layouts make room for a larger font within a small screen.
void RecorderTest::legibleAndWholeUnderADarkPaletteAndALargerFont()
{
    // Made first: it sets up the course's own palette and font.
    CourseFixture course;
    const QPalette palette = QApplication::palette();
    const QFont font = QApplication::font();
    const auto restore = qScopeGuard([&] {
        QApplication::setPalette(palette);
        QApplication::setFont(font);
    });
    QApplication::setPalette(darkPalette());
    QFont larger = font;
    larger.setPointSize(12);
    QApplication::setFont(larger);
    QCOMPARE(QApplication::palette().color(QPalette::Window),
             darkPalette().color(QPalette::Window));

    QVERIFY(QDir().mkpath(course.teacherPath({})));
    writeToneWave(course.teacherPath("ka.wav"), 300);
    RecorderWindow window;
    window.resize(1024, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    choose(&window, QStringLiteral("sent9.wav"));
    CourseFixture::settle();
    QVERIFY2(window.minimumSizeHint().width() <= 1024 && window.minimumSizeHint().height() <= 768,
             qPrintable(QStringLiteral("%1x%2")
                            .arg(window.minimumSizeHint().width())
                            .arg(window.minimumSizeHint().height())));
    QCOMPARE(window.size(), QSize(1024, 768));

    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        const QString name = widget->objectName() + QLatin1Char(' ') +
                             QLatin1String(widget->metaObject()->className());
        QVERIFY2(widget->styleSheet().isEmpty(), qPrintable(name));
        const QPalette &own = widget->palette();
        // A disabled control is meant to stand back.
        QVERIFY2(!widget->isEnabled() || contrast(own.color(widget->foregroundRole()),
                                                  own.color(widget->backgroundRole())) >= 4.5,
                 qPrintable(name));
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(name));
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            QVERIFY2(label->wordWrap() ? label->height() >= label->heightForWidth(label->width())
                                       : label->width() >= label->sizeHint().width(),
                     qPrintable(name));
        }
    }
    auto *list = control<QTreeWidget>(&window, "recordings");
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        for (int column = 0; column < list->columnCount(); ++column) {
            QCOMPARE(list->topLevelItem(row)->foreground(column).style(), Qt::NoBrush);
            QCOMPARE(list->topLevelItem(row)->background(column).style(), Qt::NoBrush);
        }
    }
    QHeaderView *header = list->header();
    for (int column = 0; column < header->count(); ++column)
        QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                 qPrintable(QStringLiteral("%1: %2 < %3")
                                .arg(list->headerItem()->text(column))
                                .arg(header->sectionSize(column))
                                .arg(header->sectionSizeHint(column))));
}

// With an audio server that plays but has no input, it is the microphone that is missing.
void RecorderTest::saysWhenOnlyTheMicrophoneIsMissing()
{
    NEEDS_SOUND();
    const auto microphoneBack = qScopeGuard([this] {
        server.run(QStringLiteral("pactl"), {"load-module", "module-remap-source",
                                             "source_name=microphone", "master=room.monitor"});
        server.run(QStringLiteral("pactl"), {"set-default-source", "microphone"});
    });
    QVERIFY(server.run(QStringLiteral("pactl"), {"unload-module", "module-remap-source"}));
    QVERIFY(QTest::qWaitFor([] { return QMediaDevices::audioInputs().isEmpty(); }, 5000));
    QVERIFY(!QMediaDevices::audioOutputs().isEmpty());
    CourseFixture course;
    RecorderWindow window;
    window.show();
    CourseFixture::click(control<QPushButton>(&window, "record"));
    QCOMPARE(course.recorder.messages.size(), 1);
    QVERIFY2(course.recorder.messages[0].startsWith(QLatin1String("No microphone was found.")),
             qPrintable(course.recorder.messages[0]));
    QCOMPARE(control<QPushButton>(&window, "record")->text(), QStringLiteral("&Record"));
}

QTEST_MAIN(RecorderTest)
#include "tst_recorder.moc"
