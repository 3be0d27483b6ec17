// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The learner's progress as the letter tests record it: answers clicked in the
// real windows become rows, wrong ones rank as confused pairs, a course killed
// mid-session keeps what it wrote, and a store that cannot be written leaves the
// course as it was, with one line on standard error.
#include "advanced/discrs.h"
#include "advanced/story1.h"
#include "beginning/combinedletterchart.h"
#include "beginning/lettertile.h"
#include "beginning/seriesdrill.h"
#include "beginning/seriesrows.h"
#include "beginning/vowtest.h"
#include "course/course.h"
#include "course/miradole.h"
#include "data/combinedletters.h"
#include "intermediate/fillin.h"
#include "intermediate/mksent.h"
#include "reliability/stderrcapture.h"
#include "shell/clickablelabel.h"
#include "shell/progress.h"
#include "shell/windows.h"
#include "support/coursefixture.h"
#include "support/letterorder.h"
#include "support/storefile.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <unistd.h>
#include <vector>

namespace {

const char childVariable[] = "MIRADOLE_PROGRESS_ANSWER_UNTIL_KILLED";

Form5 *openVowelTest()
{
    CourseFixture::choose(Course::show<miradole>()->tes);
    return Windows::existing<Form5>();
}

// "say" or a label's name, clicked in the vowel test.
void act(Form5 *window, const QStringList &script)
{
    for (const QString &step : script) {
        if (step == QLatin1String("say"))
            CourseFixture::click(window->Command1);
        else
            CourseFixture::click(window->findChild<ClickableLabel *>(step));
    }
}

// The rows a query finds, read on a connection of the test's own.
QStringList rows(const QString &sql)
{
    return rowsIn(Progress::databasePath(), sql);
}

QStringList answerRows()
{
    Progress::flush();
    return rows("SELECT exercise, kind, expected, given, correct, score FROM events"
                " WHERE kind IN ('answer', 'score') ORDER BY id");
}

QStringList letterRows()
{
    Progress::flush();
    return rows("SELECT exercise, expected, expected_text, given, given_text, correct"
                " FROM events WHERE kind = 'letter' ORDER BY id");
}

} // namespace

class ProgressTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answersBecomeRows();
    void finalScoreAndTimings();
    void answerIsRecordedAtOnce();
    void drillRecordsCombinedLetters();
    void confusedPairsRankByTimes();
    void readingTestRecordsAnswersAndScore();
    void discourseRecordsEachChoice();
    void sentenceBuilderRecordsEachCheck();
    void fillInRecordsEachCheck();
    void storeOfAnEarlierReleaseIsBroughtUpToDate();
    void storeOfALaterReleaseIsLeftAlone();
    void killedCourseKeepsEveryAnswerWritten();
    void unwritableStoreLeavesTheCourseAsItWas_data();
    void unwritableStoreLeavesTheCourseAsItWas();

private:
    // Each test has a home of its own, whose test data folder the store uses.
    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<CourseFixture> course;
};

void ProgressTest::init()
{
    home = std::make_unique<QTemporaryDir>();
    // A child course answers in the home its parent gave it.
    if (!qEnvironmentVariableIsSet(childVariable))
        qputenv("HOME", home->path().toLocal8Bit());
    course = std::make_unique<CourseFixture>();
    Progress::setPageLimit(0);
}

void ProgressTest::cleanup()
{
    // A folder left read-only by a test that failed half-way is still removed.
    QFile::setPermissions(QFileInfo(Progress::databasePath()).path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    course.reset();
    Progress::close();
    Progress::setPageLimit(0);
}

void ProgressTest::answersBecomeRows()
{
    QVERIFY(!QFile::exists(Progress::databasePath()));
    // Nothing to read makes nothing.
    QVERIFY(Progress::confusions().isEmpty());
    Form5 *window = openVowelTest();
    // Opening a test window writes nothing.
    Progress::flush();
    QVERIFY(!QFile::exists(Progress::databasePath()));
    QVERIFY(Progress::databasePath().startsWith(home->path()));

    act(window, {"say", "Label3", "Label2", "Label10", "say", "Label3", "Label3"});
    QCOMPARE(letterRows(), QStringList({
                               "Form5|ai.wav|ஐ|aa.wav|ஆ|0",
                               "Form5|ai.wav|ஐ|a.wav|அ|0",
                               "Form5|ai.wav|ஐ|ai.wav|ஐ|1",
                               "Form5|aa.wav|ஆ|aa.wav|ஆ|1",
                           }));
    // The click with nothing pending is no answer; each letter played is a row.
    QCOMPARE(rows("SELECT expected, expected_text FROM events WHERE kind = 'played' ORDER BY id"),
             QStringList({"ai.wav|ஐ", "aa.wav|ஆ"}));
    QCOMPARE(rows("SELECT COUNT(*) FROM sessions"), QStringList({"1"}));
    QCOMPARE(rows("PRAGMA user_version"), QStringList({"2"}));

    // Each run of the course is a session of its own.
    Progress::close();
    act(window, {"say", "Label4"});
    Progress::flush();
    QCOMPARE(rows("SELECT session, expected, given FROM events WHERE kind = 'letter' ORDER BY id")
                 .last(),
             "2|i.wav|i.wav");
}

void ProgressTest::finalScoreAndTimings()
{
    Form5 *window = openVowelTest();
    // Two wrong clicks on the way: the run ends at 10.
    QStringList script;
    for (const auto &[sound, label] : vowelOrder()) {
        script << "say";
        if (sound == "i")
            script << "Label2"
                   << "Label2";
        script << label;
    }
    act(window, {script.begin(), script.begin() + 1});
    QTest::qWait(120);
    act(window, {script.begin() + 1, script.end()});
    Progress::flush();
    QCOMPARE(rows("SELECT exercise, score FROM events WHERE kind = 'score'"),
             QStringList({"Form5|10"}));
    // The first answer came after the wait, the time from its sound.
    const QStringList times = rows("SELECT ms FROM events WHERE kind = 'letter' ORDER BY id");
    QCOMPARE(times.size(), 14);
    QVERIFY2(times[0].toInt() >= 100, qPrintable(times[0]));
    QVERIFY2(times[1].toInt() < 100, qPrintable(times[1]));
}

void ProgressTest::answerIsRecordedAtOnce()
{
    // The store open and busy writing, as in the middle of a test.
    Progress::Event answer;
    answer.kind = Progress::Kind::Letter;
    answer.exercise = "Form5";
    answer.expected = "a.wav";
    answer.given = "aa.wav";
    answer.right = false;
    Progress::record(answer);
    Progress::flush();
    constexpr int answers = 1000;
    std::vector<qint64> taken;
    QElapsedTimer timer;
    for (int i = 0; i < answers; ++i) {
        timer.start();
        Progress::record(answer);
        taken.push_back(timer.nsecsElapsed());
    }
    std::sort(taken.begin(), taken.end());
    const qint64 typical = taken[answers / 2];
    const qint64 nearlyAll = taken[answers * 99 / 100];
    qInfo("recording an answer: median %lld ns, 99th percentile %lld ns, longest %lld ns", typical,
          nearlyAll, taken.back());
    QVERIFY(nearlyAll < 1'000'000);
    // Every one of them written all the same.
    QCOMPARE(letterRows().size(), answers + 1);
}

void ProgressTest::drillRecordsCombinedLetters()
{
    constexpr int series = 2; // aa
    CourseFixture::choose(Course::show<miradole>()->combined);
    auto *chart = Windows::existing<CombinedLetterChart>();
    chart->grid->setCurrentIndex(chart->grid->model()->index(0, series));
    CourseFixture::click(chart->drillButton);
    SeriesDrill *drill = Windows::existing<SeriesDrill>();

    CourseFixture::click(drill->sayButton);
    const QString played = drill->state().lastPlayCommand;
    int heard = 0;
    while (!played.endsWith(CombinedLetters::at(heard, series).file))
        ++heard;
    const int other = (heard + 1) % CombinedLetters::consonantCount;
    CourseFixture::click(drill->letters->tileOf(other));
    CourseFixture::click(drill->letters->tileOf(heard));

    const CombinedLetters::Letter &h = CombinedLetters::at(heard, series);
    const CombinedLetters::Letter &o = CombinedLetters::at(other, series);
    QCOMPARE(letterRows(),
             QStringList({
                 QString("SeriesDrill|%1|%2|%3|%4|0").arg(h.file, h.text, o.file, o.text),
                 QString("SeriesDrill|%1|%2|%1|%2|1").arg(h.file, h.text),
             }));
    QVERIFY(h.file.startsWith("letter-"));
}

void ProgressTest::confusedPairsRankByTimes()
{
    Form5 *window = openVowelTest();
    act(window, {"say", "Label3", "Label2", "Label3", "Label3", "Label10", // ai: aa ×3, a
                 "say", "Label10", "Label10", "Label3",                    // aa: ai ×2
                 "say", "Label2", "Label4"});                              // i: a
    const QList<Progress::Confusion> expected = {
        {"ai.wav", "ஐ", "aa.wav", "ஆ", 3},
        {"aa.wav", "ஆ", "ai.wav", "ஐ", 2},
        {"ai.wav", "ஐ", "a.wav", "அ", 1},
        {"i.wav", "இ", "a.wav", "அ", 1},
    };
    QCOMPARE(Progress::confusions(), expected);
    // A second session adds to the first.
    Progress::close();
    act(window, {"say", "Label2", "Label2", "Label2", "Label7"}); // uu: a ×3
    const QList<Progress::Confusion> both = {
        {"ai.wav", "ஐ", "aa.wav", "ஆ", 3}, {"uu.wav", "ஊ", "a.wav", "அ", 3},
        {"aa.wav", "ஆ", "ai.wav", "ஐ", 2}, {"ai.wav", "ஐ", "a.wav", "அ", 1},
        {"i.wav", "இ", "a.wav", "அ", 1},
    };
    QCOMPARE(Progress::confusions(), both);
}

void ProgressTest::readingTestRecordsAnswersAndScore()
{
    CourseFixture::choose(Course::show<miradole>()->read);
    storyfrm *story = Windows::existing<storyfrm>();
    CourseFixture::click(story->ready);
    // Question 2 is false: answered true, it is wrong; the rest are right.
    const QList<QCheckBox *> answers = {story->Check2, story->Check1, story->Check1, story->Check2,
                                        story->Check1, story->Check2, story->Check1};
    for (QCheckBox *box : answers) {
        CourseFixture::click(box);
        CourseFixture::click(story->next);
    }
    QCOMPARE(answerRows(), QStringList({
                               "storyfrm|answer|question 1|false|1|1",
                               "storyfrm|answer|question 2|true|0|0",
                               "storyfrm|answer|question 3|true|1|1",
                               "storyfrm|answer|question 4|false|1|2",
                               "storyfrm|answer|question 5|true|1|3",
                               "storyfrm|answer|question 6|false|1|4",
                               "storyfrm|answer|question 7|true|1|5",
                               "storyfrm|score||||5",
                           }));
    // The question as the learner read it.
    QCOMPARE(rows("SELECT expected_text FROM events WHERE expected = 'question 7'"),
             QStringList({story->question->toPlainText()}));
}

void ProgressTest::discourseRecordsEachChoice()
{
    CourseFixture::choose(Course::show<miradole>()->discourse);
    discrs *window = Windows::existing<discrs>();
    // The second option is right in the first situation; none chosen in the second.
    CourseFixture::click(window->Check1);
    CourseFixture::click(window->Check2);
    CourseFixture::click(window->Command4);
    CourseFixture::click(window->Command4);
    CourseFixture::click(window->Check1);
    CourseFixture::click(window->Command4);
    QCOMPARE(answerRows(), QStringList({
                               "discrs|answer|c2b.wav|c2b.wav|1|",
                               "discrs|answer|d2c.wav||0|",
                               "discrs|answer|e2a.wav|e2a.wav|1|",
                           }));
}

void ProgressTest::sentenceBuilderRecordsEachCheck()
{
    CourseFixture::choose(Course::show<miradole>()->makes);
    mks *builder = Windows::existing<mks>();
    CourseFixture::click(builder->Command2); // naan
    CourseFixture::click(builder->Command5); // vanteen
    const QString accepted = builder->tamilfield->toPlainText().trimmed();
    CourseFixture::click(builder->Command10);
    CourseFixture::click(builder->Command5);
    const QString refused = builder->tamilfield->toPlainText().trimmed();
    CourseFixture::click(builder->Command10);
    QCOMPARE(answerRows(), QStringList({
                               "mks|answer||" + accepted + "|1|",
                               "mks|answer||" + refused + "|0|",
                           }));
}

void ProgressTest::fillInRecordsEachCheck()
{
    CourseFixture::choose(Course::show<miradole>()->Adjectives);
    fillin *window = Windows::existing<fillin>();
    CourseFixture::click(window->Command1);
    QCOMPARE(answerRows(), QStringList({"fillin|answer|Picture2||0|"}));
}

void ProgressTest::storeOfAnEarlierReleaseIsBroughtUpToDate()
{
    QVERIFY(writeFirstReleaseStore(Progress::databasePath()));
    Form5 *window = openVowelTest();
    act(window, {"say", "Label3", "Label10"});
    QCOMPARE(letterRows(), QStringList({"Form5|o.wav|ஒ|oo.wav|ஓ|0", "Form5|ai.wav|ஐ|aa.wav|ஆ|0",
                                        "Form5|ai.wav|ஐ|ai.wav|ஐ|1"}));
    QCOMPARE(rows("PRAGMA user_version"), QStringList({"2"}));
    QCOMPARE(Progress::reviewDeck().cards().size(), 2);
}

void ProgressTest::storeOfALaterReleaseIsLeftAlone()
{
    QVERIFY(writeFirstReleaseStore(Progress::databasePath()));
    rows("PRAGMA user_version = 99");
    QFile file(Progress::databasePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    StderrCapture errors;
    act(openVowelTest(), {"say", "Label10"});
    Progress::flush();
    const QStringList lines = errors.finish();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains("written by a later release"), qPrintable(lines[0]));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void ProgressTest::killedCourseKeepsEveryAnswerWritten()
{
    if (qEnvironmentVariableIsSet(childVariable)) {
        // The child: a learner answering for as long as it lives, saying each
        // answer once it is written, into its parent's store.
        Progress::setFolderForTesting(qEnvironmentVariable(childVariable));
        Form5 *window = openVowelTest();
        for (int answered = 1;; ++answered) {
            const auto &[sound, label] = vowelOrder()[(answered - 1) % vowelOrder().size()];
            act(window, {"say", label});
            Progress::flush();
            std::printf("%d\n", answered);
            std::fflush(stdout);
        }
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(childVariable, QFileInfo(Progress::databasePath()).path());
    environment.insert("HOME", home->path());
    // Killed, the child removes none of its temporary folders: they are made in
    // this test's home, which goes with it.
    QVERIFY(QDir(home->path()).mkpath("tmp"));
    environment.insert("TMPDIR", home->filePath("tmp"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"killedCourseKeepsEveryAnswerWritten"});
    QVERIFY(child.waitForStarted());
    int written = 0;
    QByteArray out;
    while (written < 30 && child.state() == QProcess::Running) {
        child.waitForReadyRead(1000);
        out += child.readAllStandardOutput();
        const QList<QByteArray> lines = out.split('\n');
        if (lines.size() > 1)
            written = lines[lines.size() - 2].toInt();
    }
    // Killed at once, wherever the next answer is in its writing.
    child.kill();
    child.waitForFinished();
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY2(written >= 30, out.constData());

    QCOMPARE(rows("PRAGMA quick_check"), QStringList({"ok"}));
    const QStringList answers =
        rows("SELECT given, correct FROM events WHERE kind = 'letter' ORDER BY id");
    QVERIFY2(answers.size() >= written, qPrintable(QString::number(answers.size())));
    for (int i = 0; i < written; ++i)
        QCOMPARE(answers[i], vowelOrder()[i % vowelOrder().size()].sound + ".wav|1");
}

void ProgressTest::unwritableStoreLeavesTheCourseAsItWas_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder is a file") << "folder is a file"
                                      << "cannot make the folder";
    QTest::newRow("read-only folder") << "read-only folder"
                                      << "cannot";
    QTest::newRow("full disk") << "full disk"
                               << "full";
    QTest::newRow("not a database") << "not a database"
                                    << "was damaged: kept as";
    QTest::newRow("damaged database") << "damaged database"
                                      << "was damaged: kept as";
    QTest::newRow("locked by a second course") << "locked"
                                               << "locked";
}

void ProgressTest::unwritableStoreLeavesTheCourseAsItWas()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);

    const QString path = Progress::databasePath();
    const QString folder = QFileInfo(path).path();
    QByteArray damaged;
    QSqlDatabase second;
    if (fault == "folder is a file") {
        QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (fault == "read-only folder") {
        if (geteuid() == 0)
            QSKIP("root writes into a read-only folder all the same");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    } else if (fault == "full disk") {
        // Room for the tables and a few rows only.
        Progress::setPageLimit(5);
    } else if (fault == "not a database" || fault == "damaged database") {
        QVERIFY(QDir().mkpath(folder));
        damaged = fault == "not a database"
                      ? QByteArray("a learner's notes, not a database\n")
                      : QByteArray("SQLite format 3\0", 16) + QByteArray(4096 - 16, '\x5a');
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    } else if (fault == "locked") {
        // The second course's connection, holding the file's write lock.
        QVERIFY(QDir().mkpath(folder));
        second = QSqlDatabase::addDatabase("QSQLITE", "second course");
        second.setDatabaseName(path);
        QVERIFY(second.open());
        QVERIFY(QSqlQuery(second).exec("BEGIN EXCLUSIVE"));
    }

    StderrCapture errors;
    Form5 *window = openVowelTest();
    QStringList script;
    const int runs = fault == "full disk" ? 3 : 1;
    for (int run = 0; run < runs; ++run)
        for (const auto &[sound, label] : vowelOrder())
            script << "say" << (fault == "locked" ? "Label10" : label) << label;
    if (fault == "locked")
        script = script.mid(0, 3);
    const quint64 recordedBefore = Progress::recordedCount();
    QElapsedTimer clicking;
    clicking.start();
    act(window, script);
    // However long the store takes over it, the learner never waits for it.
    QVERIFY2(clicking.elapsed() < 900, qPrintable(QString::number(clicking.elapsed())));
    if (fault == "locked") {
        Progress::flush();
        QSqlQuery(second).exec("COMMIT");
        second.close();
        act(window, {"say", "Label3"});
    }
    Progress::flush();
    const QStringList lines = errors.finish();

    // The course went on as ever: every letter answered, the score shown.
    const QStringList sounds = course->recorder.soundCommands;
    QCOMPARE(sounds.count("Play c:\\tamildir\\cabash.wav"),
             fault == "locked" ? 2 : vowelOrder().size() * runs);
    if (fault != "locked")
        QCOMPARE(course->recorder.messages.count(
                     "If your score is not 12, I like you to do this test again!"),
                 runs);

    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith("miradole: progress: ") && lines[0].contains(reason),
             qPrintable(lines[0]));
    // The learner is told the same, with how many answers wait by now; a lock let
    // go leaves nothing to tell.
    const QString told = lines[0].mid(QString("miradole: progress: ").size());
    const QString waiting = QStringLiteral(" waiting to be written: ");
    if (fault == "locked")
        QCOMPARE(Progress::trouble(), QString());
    else if (told.contains(waiting))
        QCOMPARE(Progress::trouble().section(waiting, 1), told.section(waiting, 1));
    else
        QCOMPARE(Progress::trouble(), told);

    if (!damaged.isEmpty()) {
        // Kept aside as it was, and a new store begun beside it.
        const QStringList aside =
            QDir(folder).entryList({"progress.sqlite.damaged-*"}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QFile kept(folder + '/' + aside[0]);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), damaged);
        QCOMPARE(letterRows().size(), vowelOrder().size());
    }
    if (fault == "locked") {
        // What came while the lock was held waited for it, and is kept before what came after.
        QCOMPARE(rows("SELECT expected, given, correct FROM events WHERE kind = 'letter'"),
                 QStringList({"ai.wav|ai.wav|1", "aa.wav|aa.wav|1"}));
    }
    if (fault == "full disk") {
        // Not even the tables fit: every event waits for as long as the disk stays full.
        QCOMPARE(quint64(Progress::health().waiting), Progress::recordedCount() - recordedBefore);
    }
    if (fault == "read-only folder")
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QTEST_MAIN(ProgressTest)
#include "tst_progress.moc"
