// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every content file of the course broken in every way a teacher's copy or a bad
// disk might break it: missing, empty, cut short, garbage behind a plausible header,
// a header that declares a huge size. A broken sound is reported by the interpreter
// and the window carries on exactly as with the good file; a broken picture or icon
// stops the program, naming the file, when the window that needs it first loads it.
#include "advanced/discrs.h"
#include "advanced/dogfrm.h"
#include "advanced/story1.h"
#include "beginning/consonan.h"
#include "beginning/constest.h"
#include "beginning/vowels.h"
#include "beginning/vowtest.h"
#include "course/about.h"
#include "course/course.h"
#include "course/miradole.h"
#include "intermediate/fillin.h"
#include "intermediate/mksent.h"
#include "noaudioserver.h"
#include "quietplatform.h"
#include "shell/clickablelabel.h"
#include "shell/content.h"
#include "shell/windows.h"
#include "stderrcapture.h"
#include "support/contentnames.h"
#include "support/coursefixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <utility>

namespace {

// ---- The faults ----

enum class Fault { Missing, Empty, CutInHeader, CutInHalf, GarbageAfterHeader, HugeSize };

const struct
{
    Fault fault;
    const char *name;
} faults[] = {
    {Fault::Missing, "missing"},
    {Fault::Empty, "empty"},
    {Fault::CutInHeader, "cut in the header"},
    {Fault::CutInHalf, "cut in half"},
    {Fault::GarbageAfterHeader, "garbage after a plausible header"},
    {Fault::HugeSize, "header declaring a huge size"},
};

QByteArray le16(quint16 value)
{
    const char bytes[] = {char(value & 0xff), char(value >> 8)};
    return QByteArray(bytes, 2);
}

QByteArray le32(quint32 value)
{
    return le16(quint16(value & 0xffff)) + le16(quint16(value >> 16));
}

QByteArray noise(qsizetype size)
{
    QRandomGenerator random(size); // the same garbage every run
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

QString suffixOf(const QString &file)
{
    return file.section(QLatin1Char('.'), -1).toLower();
}

// What a file's format puts first, then garbage, at the length of the good file.
QByteArray plausibleHeader(const QString &file, qsizetype size)
{
    const QString suffix = suffixOf(file);
    QByteArray header;
    if (suffix == QLatin1String("wav"))
        header = "RIFF" + le32(quint32(size - 8)) + "WAVEfmt ";
    else if (suffix == QLatin1String("bmp"))
        header = "BM" + le32(quint32(size)) + le32(0) + le32(54);
    else
        header = le16(0) + le16(1) + le16(1); // an icon directory of one image
    return header + noise(size - header.size());
}

QByteArray bitmapInfoHeader(qint32 width, qint32 height, quint16 bitsPerPixel)
{
    return le32(40) + le32(quint32(width)) + le32(quint32(height)) + le16(1) + le16(bitsPerPixel) +
           le32(0) + le32(0xffffffff) + le32(2835) + le32(2835) + le32(0) + le32(0);
}

// A well-formed header that claims far more than the file holds (and more than
// memory could): 4 GB of sound, a picture of 60000 by 60000 pixels.
QByteArray hugeHeader(const QString &file, const QByteArray &good)
{
    const QString suffix = suffixOf(file);
    if (suffix == QLatin1String("wav")) {
        const QByteArray format =
            le16(1) + le16(1) + le32(22050) + le32(44100) + le16(2) + le16(16);
        return "RIFF" + le32(0xffffffff) + "WAVE" + "fmt " + le32(16) + format + "data" +
               le32(0xfffffff0) + good.mid(44, 4000);
    }
    if (suffix == QLatin1String("bmp"))
        return "BM" + le32(0xffffffff) + le32(0) + le32(54) + bitmapInfoHeader(60000, 60000, 24) +
               good.mid(54, 4000);
    // One image of 256 by 256 (stored as 0) whose data claims 4 GB and a bitmap of
    // 60000 by 60000 pixels (twice the height, as icons store their mask).
    const QByteArray entry = QByteArray(4, '\0') + le16(1) + le16(32) + le32(0xffffffff) + le32(22);
    return le16(0) + le16(1) + le16(1) + entry + bitmapInfoHeader(60000, 120000, 32) + noise(4000);
}

QByteArray brokenBytes(const QString &file, const QByteArray &good, Fault fault)
{
    switch (fault) {
    case Fault::Missing:
    case Fault::Empty:
        return {};
    case Fault::CutInHeader:
        return good.left(30);
    case Fault::CutInHalf:
        return good.left(good.size() / 2);
    case Fault::GarbageAfterHeader:
        return plausibleHeader(file, good.size());
    case Fault::HugeSize:
        return hugeHeader(file, good);
    }
    return {};
}

// One file of a folder broken for as long as this lives.
class BrokenFile
{
public:
    BrokenFile(const QString &path, Fault fault) : path(path)
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            good = file.readAll();
        file.close();
        if (fault == Fault::Missing) {
            QFile::remove(path);
        } else {
            write(brokenBytes(QFileInfo(path).fileName(), good, fault));
        }
    }
    ~BrokenFile() { write(good); }
    BrokenFile(const BrokenFile &) = delete;
    BrokenFile &operator=(const BrokenFile &) = delete;

private:
    void write(const QByteArray &bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }

    const QString path;
    QByteArray good;
};

// ---- The windows, driven through their sounds by a learner ----

miradole *openMenu()
{
    Form2 *title = Course::show<Form2>();
    CourseFixture::click(title->Command1);
    return Windows::existing<miradole>();
}

template <typename Window> Window *openFromMenu(QAction *miradole::*command)
{
    CourseFixture::choose(openMenu()->*command);
    return Windows::existing<Window>();
}

void hearTheMenu()
{
    CourseFixture::click(openMenu()->Picture1);
}

void hearTheVowelChart()
{
    CourseFixture::click(openFromMenu<Form3>(&miradole::sayvowel)->Command1);
}

void hearTheConsonantChart()
{
    CourseFixture::click(openFromMenu<Form4>(&miradole::consonant)->Command1);
}

// Which label answers each letter of a test, in question order.
template <typename Window> QList<int> &answersOf()
{
    static QList<int> answers;
    return answers;
}

// Found once, by a learner who tries the labels one by one.
template <typename Window> void learnAnswers(QAction *miradole::*command)
{
    CourseFixture course;
    Window *test = openFromMenu<Window>(command);
    const QList<ClickableLabel *> labels = test->template findChildren<ClickableLabel *>();
    QList<int> &answers = answersOf<Window>();
    answers.clear();
    // There are as many letters as labels; the run ends with the first letter next.
    for (int letter = 0; letter < labels.size(); ++letter) {
        CourseFixture::click(test->Command1);
        for (int label = 0; label < labels.size() && test->state().letterPending; ++label) {
            CourseFixture::click(labels[label]);
            if (!test->state().letterPending)
                answers << label;
        }
        if (test->state().nextStep == 1)
            break;
    }
}

// A learner who knows the answers, but tries a wrong label once, and asks for the
// letter again before any was said.
template <typename Window> void takeLetterTest(QAction *miradole::*command)
{
    Window *test = openFromMenu<Window>(command);
    const QList<ClickableLabel *> labels = test->template findChildren<ClickableLabel *>();
    CourseFixture::click(test->Command2);
    bool guessed = false;
    for (const int answer : answersOf<Window>()) {
        CourseFixture::click(test->Command1);
        if (!std::exchange(guessed, true))
            CourseFixture::click(labels[(answer + 1) % labels.size()]);
        CourseFixture::click(labels[answer]);
    }
}

void takeTheVowelTest()
{
    takeLetterTest<Form5>(&miradole::tes);
}

void takeTheConsonantTest()
{
    takeLetterTest<Form6>(&miradole::ctest);
}

// Every word alone, then sentences that the course reads aloud word by word, and
// one it does not accept.
void buildSentences()
{
    mks *builder = openFromMenu<mks>(&miradole::makes);
    MediaRecorder &recorder = *MediaRecorder::active();
    QHash<QString, QPushButton *> buttons;
    for (QPushButton *button :
         {builder->Command1, builder->Command2, builder->Command3, builder->Command4,
          builder->Command5, builder->Command6, builder->Command7, builder->Command8}) {
        CourseFixture::click(button);
        const QString word = recorder.soundCommands.last().section(QLatin1Char('\\'), -1);
        buttons.insert(word.section(QLatin1Char('.'), 0, 0), button);
    }
    for (const char *sentence : {"naan viittule tamizh nallaa patippen", "naan viittuku vanteen",
                                 "naan nallaa irukkeen", "nallaa naan"}) {
        CourseFixture::click(builder->Command9);
        for (const QString &word : QString::fromLatin1(sentence).split(QLatin1Char(' ')))
            CourseFixture::click(buttons.value(word));
        CourseFixture::click(builder->Command10);
    }
}

void checkTheFillIn()
{
    CourseFixture::click(openFromMenu<fillin>(&miradole::Adjectives)->Command1);
}

// Each sentence picked from the list, a repeat, two answers of the test, and the
// picture story up to its bark.
void readTheStory()
{
    storyfrm *story = openFromMenu<storyfrm>(&miradole::read);
    story->Combo2->setFocus();
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(story->Combo2, Qt::Key_Down);
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(story->Combo2, Qt::Key_Up);
    CourseFixture::click(story->Command2);
    CourseFixture::click(story->ready);
    CourseFixture::click(story->Check1);
    CourseFixture::click(story->next);
    CourseFixture::click(story->Check2);
    CourseFixture::click(story->Command9);
    Form1 *pictures = Windows::existing<Form1>();
    for (int i = 0; i < 4; ++i)
        CourseFixture::click(pictures->Command2);
}

// Every voice of each situation, then a reply ticked (or none) and "Next".
void completeTheDiscourse()
{
    discrs *discourse = openFromMenu<discrs>(&miradole::discourse);
    QCheckBox *const ticks[] = {discourse->Check2, nullptr, discourse->Check1};
    for (QCheckBox *tick : ticks) {
        for (QPushButton *say : {discourse->Command5, discourse->Command1, discourse->Command2,
                                 discourse->Command3, discourse->Command6})
            CourseFixture::click(say);
        if (tick)
            CourseFixture::click(tick);
        CourseFixture::click(discourse->Command4);
    }
}

const struct Scenario
{
    const char *name;
    void (*run)();
} scenarios[] = {
    {"main menu", hearTheMenu},
    {"vowel chart", hearTheVowelChart},
    {"consonant chart", hearTheConsonantChart},
    {"vowel test", takeTheVowelTest},
    {"consonant test", takeTheConsonantTest},
    {"sentence builder", buildSentences},
    {"fill-in", checkTheFillIn},
    {"reading", readTheStory},
    {"discourse", completeTheDiscourse},
};

// What a learner can see of every window: the texts of its boxes and labels, which
// boxes are ticked, where its controls stand.
QStringList whatTheWindowsShow()
{
    QStringList shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (const QWidget *control : window->findChildren<QWidget *>()) {
            QString text;
            if (auto *edit = qobject_cast<const QPlainTextEdit *>(control))
                text = edit->toPlainText();
            else if (auto *line = qobject_cast<const QLineEdit *>(control))
                text = line->text();
            else if (auto *tick = qobject_cast<const QCheckBox *>(control))
                text = tick->isChecked() ? QStringLiteral("ticked") : QStringLiteral("clear");
            else if (auto *label = qobject_cast<const QLabel *>(control))
                text = label->text() +
                       (label->pixmap().isNull() ? QString() : QStringLiteral("[picture]"));
            shown << QStringLiteral("%1/%2 (%3, %4): %5")
                         .arg(window->objectName(), control->objectName())
                         .arg(control->x())
                         .arg(control->y())
                         .arg(text);
        }
    }
    shown.sort();
    return shown;
}

QString describe(const LetterTest::State &state)
{
    return QStringLiteral("pending %1, next step %2, score %3, last \"%4\"")
        .arg(state.letterPending)
        .arg(state.nextStep)
        .arg(state.score)
        .arg(state.lastPlayCommand);
}

// The windows' own state, where they let it be seen.
QStringList whatTheWindowsHold()
{
    QStringList held;
    if (Form5 *test = Windows::existing<Form5>())
        held << QStringLiteral("vowel test: ") + describe(test->state());
    if (Form6 *test = Windows::existing<Form6>())
        held << QStringLiteral("consonant test: ") + describe(test->state());
    if (storyfrm *story = Windows::existing<storyfrm>())
        held << QStringLiteral("reading: question %1").arg(story->questionShown());
    if (Form1 *pictures = Windows::existing<Form1>())
        held << QStringLiteral("picture story: step %1").arg(pictures->step());
    if (discrs *discourse = Windows::existing<discrs>())
        held << QStringLiteral("discourse: situation %1, choices %2 %3 %4")
                    .arg(discourse->situationShown())
                    .arg(discourse->choiceFor(1))
                    .arg(discourse->choiceFor(2))
                    .arg(discourse->choiceFor(3));
    if (fillin *exercise = Windows::existing<fillin>()) {
        for (QLabel *picture :
             {exercise->Picture1, exercise->Picture2, exercise->Picture3, exercise->Picture4}) {
            const QPoint place = exercise->placeOf(picture);
            held << QStringLiteral("fill-in: %1 at %2, %3")
                        .arg(picture->objectName())
                        .arg(place.x())
                        .arg(place.y());
        }
    }
    return held;
}

struct Run
{
    QStringList log;   // sounds, waits and messages, in order
    QStringList shown; // what the windows show and hold at the end
    QStringList stderrLines;
};

// ---- Pictures: the steps in which windows load them ----

const struct Step
{
    const char *name;
    void (*take)();
} steps[] = {
    {"start", [] { Course::show<Form2>(); }},
    {"Continue", [] { CourseFixture::click(Windows::existing<Form2>()->Command1); }},
    {"Vowels", [] { CourseFixture::choose(Windows::existing<miradole>()->sayvowel); }},
    {"Recognize vowels", [] { CourseFixture::choose(Windows::existing<miradole>()->tes); }},
    {"Consonants", [] { CourseFixture::choose(Windows::existing<miradole>()->consonant); }},
    {"Test-consonants", [] { CourseFixture::choose(Windows::existing<miradole>()->ctest); }},
    {"Make Sentences", [] { CourseFixture::choose(Windows::existing<miradole>()->makes); }},
    {"Fill-in the blank", [] { CourseFixture::choose(Windows::existing<miradole>()->Adjectives); }},
    {"Read story", [] { CourseFixture::choose(Windows::existing<miradole>()->read); }},
    {"Discourse Completion",
     [] { CourseFixture::choose(Windows::existing<miradole>()->discourse); }},
    {"Picture", [] { CourseFixture::click(Windows::existing<storyfrm>()->Command9); }},
    {"Then? 1", [] { CourseFixture::click(Windows::existing<Form1>()->Command2); }},
    {"Then? 2", [] { CourseFixture::click(Windows::existing<Form1>()->Command2); }},
    {"Then? 3", [] { CourseFixture::click(Windows::existing<Form1>()->Command2); }},
    {"Then? 4", [] { CourseFixture::click(Windows::existing<Form1>()->Command2); }},
};

// The step at which each picture is first needed: the title window takes the icon,
// and the picture story shows its pictures in the order dog1, dog2, dog4, dog3 (the
// first "Then?" shows dog1 again).
const QHash<QString, QString> firstNeededAt = {
    {"tamil.ico", "start"},
    {"thamizh.bmp", "Continue"},
    {"konjcam.bmp", "Fill-in the blank"},
    {"konjam2.bmp", "Fill-in the blank"},
    {"niraiya.bmp", "Fill-in the blank"},
    {"romba.bmp", "Fill-in the blank"},
    {"dog1.bmp", "Picture"},
    {"dog2.bmp", "Then? 2"},
    {"dog4.bmp", "Then? 3"},
    {"dog3.bmp", "Then? 4"},
};

// Lines that name the file itself, in the content folder or on disk: "a.wav" is not "ka.wav".
qsizetype linesNaming(const QStringList &lines, const QString &file)
{
    const QRegularExpression name(
        QStringLiteral("[\\\\/]%1(?![\\w.])").arg(QRegularExpression::escape(file)),
        QRegularExpression::CaseInsensitiveOption);
    return std::count_if(lines.begin(), lines.end(),
                         [&](const QString &line) { return line.contains(name); });
}

qsizetype entriesNaming(const QStringList &log, const QString &file)
{
    return std::count_if(log.begin(), log.end(), [&](const QString &entry) {
        return entry.endsWith(QLatin1Char('\\') + file, Qt::CaseInsensitive);
    });
}

} // namespace

Q_DECLARE_METATYPE(Fault)

class ContentFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everySoundIsHeardInSomeWindow();
    void brokenSoundIsReportedAndTheWindowGoesOn_data();
    void brokenSoundIsReportedAndTheWindowGoesOn();
    void brokenPictureStopsWhenFirstNeeded_data();
    void brokenPictureStopsWhenFirstNeeded();
    void programStopsOnBrokenIcon_data();
    void programStopsOnBrokenIcon();

private:
    Run play(const Scenario &scenario);
    void addRows(const QString &suffix);

    QTemporaryDir noAudio;
    QTemporaryDir folder; // a scratch copy of the content folder
    QStringList files;
    QHash<QString, Run> goodRuns; // by scenario
};

void ContentFaultsTest::initTestCase()
{
    hideOffscreenPlatformNotices();
    // Silence: no sound reaches a speaker, even where there is one, and sounds take no time.
    leaveNoAudioServer(noAudio.path());
    files = contentFileNames();
    QCOMPARE(files.size(), 83);
    for (const QString &file : files) {
        QVERIFY2(
            QFile::copy(QStringLiteral(MIRADOLE_CONTENT_DIR "/") + file, folder.filePath(file)),
            qPrintable(file));
    }
    learnAnswers<Form5>(&miradole::tes);
    QCOMPARE(answersOf<Form5>().size(), 12);
    learnAnswers<Form6>(&miradole::ctest);
    QCOMPARE(answersOf<Form6>().size(), 22);
    for (const Scenario &scenario : scenarios)
        goodRuns.insert(QLatin1String(scenario.name), play(scenario));
}

// One scenario from a fresh start, with the sounds handed to the real interpreter.
Run ContentFaultsTest::play(const Scenario &scenario)
{
    CourseFixture course;
    Content::setRootForTesting(folder.path());
    course.recorder.passSoundsThrough = true;
    StderrCapture capture;
    scenario.run();
    CourseFixture::settle();
    Run run;
    run.stderrLines = capture.finish();
    run.log = course.recorder.log;
    run.shown = whatTheWindowsShow() + whatTheWindowsHold();
    return run;
}

void ContentFaultsTest::everySoundIsHeardInSomeWindow()
{
    QStringList unheard;
    for (const QString &file : files) {
        if (suffixOf(file) != QLatin1String("wav"))
            continue;
        bool heard = false;
        for (const Run &run : std::as_const(goodRuns))
            heard = heard || entriesNaming(run.log, file) > 0;
        if (!heard)
            unheard << file;
    }
    QCOMPARE(unheard, QStringList());
    for (auto it = goodRuns.cbegin(); it != goodRuns.cend(); ++it) {
        QVERIFY2(linesNaming(it->stderrLines, QStringLiteral("tamildir")) == 0,
                 qPrintable(it.key() + QStringLiteral(": ") + it->stderrLines.join(u'\n')));
    }
}

void ContentFaultsTest::addRows(const QString &suffix)
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Fault>("fault");
    for (const QString &file : std::as_const(files)) {
        if (suffixOf(file) != suffix &&
            !(suffix == QLatin1String("bmp") && suffixOf(file) == "ico"))
            continue;
        for (const auto &[fault, name] : faults)
            QTest::addRow("%s %s", qPrintable(file), name) << file << fault;
    }
}

void ContentFaultsTest::brokenSoundIsReportedAndTheWindowGoesOn_data()
{
    addRows(QStringLiteral("wav"));
}

// Every window that plays the file runs as it does with the good file; each time the
// file is asked for, the interpreter says what is wrong with it in one line.
void ContentFaultsTest::brokenSoundIsReportedAndTheWindowGoesOn()
{
    QFETCH(QString, file);
    QFETCH(Fault, fault);
    const BrokenFile broken(folder.filePath(file), fault);
    for (const Scenario &scenario : scenarios) {
        const Run &good = goodRuns[QLatin1String(scenario.name)];
        const qsizetype plays = entriesNaming(good.log, file);
        if (plays == 0)
            continue;
        const Run run = play(scenario);
        QCOMPARE(run.log, good.log);
        QCOMPARE(run.shown, good.shown);
        const qsizetype reports = linesNaming(run.stderrLines, file);
        QVERIFY2(reports == plays,
                 qPrintable(QStringLiteral("%1: %2 plays, reported in %3 lines:\n%4")
                                .arg(scenario.name)
                                .arg(plays)
                                .arg(reports)
                                .arg(run.stderrLines.join(u'\n'))));
    }
}

void ContentFaultsTest::brokenPictureStopsWhenFirstNeeded_data()
{
    addRows(QStringLiteral("bmp"));
}

// Up to the step that first needs the picture everything works; that step ends the
// program, naming the file, in one line on standard error.
void ContentFaultsTest::brokenPictureStopsWhenFirstNeeded()
{
    QFETCH(QString, file);
    QFETCH(Fault, fault);
    QVERIFY2(firstNeededAt.contains(file), "a picture no step is known to need");
    const BrokenFile broken(folder.filePath(file), fault);
    CourseFixture course;
    Content::setRootForTesting(folder.path());
    StderrCapture capture;
    QString stoppedAt;
    for (const Step &step : steps) {
        step.take();
        if (!course.recorder.fatalErrors.isEmpty()) {
            stoppedAt = QLatin1String(step.name);
            break;
        }
    }
    const QStringList lines = capture.finish();
    QCOMPARE(stoppedAt, firstNeededAt.value(file));
    // The real program ends at the first failure; here it goes on to the end of the
    // step, which may load the same file again.
    const QString path = QStringLiteral("c:\\tamildir\\") + file;
    QCOMPARE(QSet<QString>(course.recorder.fatalErrors.begin(), course.recorder.fatalErrors.end()),
             QSet<QString>{path});
    QCOMPARE(course.recorder.exitStatus, std::optional<int>(EXIT_FAILURE));
    const QString line = QStringLiteral("miradole: picture %1: ").arg(path);
    QCOMPARE(lines.size(), course.recorder.fatalErrors.size());
    for (const QString &reported : lines)
        QVERIFY2(reported.startsWith(line), qPrintable(reported));
}

void ContentFaultsTest::programStopsOnBrokenIcon_data()
{
    QTest::addColumn<Fault>("fault");
    for (const auto &[fault, name] : faults)
        QTest::newRow(name) << fault;
}

// The program itself, installed with a broken icon: it says which file and ends
// with a failure.
void ContentFaultsTest::programStopsOnBrokenIcon()
{
    QFETCH(Fault, fault);
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    const QString content = prefix.filePath(QStringLiteral("share/miradole/content"));
    QVERIFY(QDir().mkpath(content));
    const QString program = prefix.filePath(QStringLiteral("bin/miradole"));
    QVERIFY(QFile::copy(QStringLiteral(MIRADOLE_PROGRAM), program));
    for (const QString &file : std::as_const(files))
        QVERIFY(QFile::copy(folder.filePath(file), content + QLatin1Char('/') + file));
    const BrokenFile broken(content + QStringLiteral("/tamil.ico"), fault);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program);
    QVERIFY(process.waitForStarted());
    const QByteArray expected = "miradole: picture c:\\tamildir\\tamil.ico: ";
    QByteArray errors;
    QElapsedTimer clock;
    clock.start();
    while (!errors.contains(expected) && process.state() == QProcess::Running &&
           clock.elapsed() < 5000) {
        process.waitForReadyRead(200);
        errors += process.readAllStandardError();
    }
    // On a screen nobody sees there is no message to answer: the program ends by itself.
    const bool ended = process.state() == QProcess::NotRunning || process.waitForFinished(5000);
    if (!ended)
        process.kill();
    QVERIFY2(errors.contains(expected), errors.constData());
    QVERIFY(ended);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY(process.exitCode() != 0);
}

QTEST_MAIN(ContentFaultsTest)
#include "tst_contentfaults.moc"
