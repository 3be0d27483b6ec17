// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The progress window, shown after answers clicked in the real vowel test.
#include "beginning/vowels.h"
#include "beginning/vowtest.h"
#include "course/course.h"
#include "course/miradole.h"
#include "course/progresswindow.h"
#include "course/reviewdrill.h"
#include "course/scorechart.h"
#include "shell/clickablelabel.h"
#include "shell/progress.h"
#include "shell/windows.h"
#include "support/coursefixture.h"
#include "support/letterorder.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {

// Clicks through the vowel test as a learner would, then checks what the progress window, its
// review drill and its export make of the stored answers. Script steps are "say", which plays the
// next letter, or the object name of the label to click; a later call goes on with the same run.
// Answers pass through the store, which works on its own thread, so the tests wait for it before
// reading labels, accessible texts or files. Each test has a home folder and a course of its own,
// made in init() and let go in cleanup().
void answerVowels(const QStringList &script)
{
    CourseFixture::choose(Course::show<miradole>()->tes);
    Form5 *window = Windows::existing<Form5>();
    for (const QString &step : script) {
        if (step == "say")
            CourseFixture::click(window->Command1);
        else
            CourseFixture::click(window->findChild<ClickableLabel *>(step));
    }
}

// The progress window, once it shows what the store read for it.
ProgressWindow *showProgress()
{
    // Showing the window starts a read on the store's thread; without the wait below, the labels
    // could still hold what they held before.
    ProgressWindow *window = Course::show<ProgressWindow>();
    CourseFixture::waitForStore();
    return window;
}

// Asks the accessibility interface rather than the widget, so the checks see the text a screen
// reader gets: the name, unless another kind is asked for.
QString spoken(QWidget *control, QAccessible::Text text = QAccessible::Name)
{
    return QAccessible::queryAccessibleInterface(control)->text(text);
}

// Searches children at any depth and keeps their order, so comparing the list checks the order of
// the lines as well as their wording. Charts and buttons are not labels and are left out.
QStringList texts(const QWidget *within)
{
    QStringList found;
    for (const QLabel *label : within->findChildren<QLabel *>())
        found << label->text();
    return found;
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and around each row of a
// data-driven one, so no test starts with another's answers.
class ProgressWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsScoresLettersAndConfusions();
    void longHistoryShowsTheLatestFigures();
    void comingBackShowsNewAnswers();
    void confusedLettersPlay();
    void forgettingIsAskedFirst();
    void exportWritesEveryEvent();
    void reviewMovesPairsThroughTheBoxes();
    void saysWhyItHasNothingToShow_data();
    void saysWhyItHasNothingToShow();
    void neverWaitsForABusyStore();

private:
    // Declared before the course, so that it is destroyed after it and the folder outlasts the
    // fixture.
    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<CourseFixture> course;
};

void ProgressWindowTest::init()
{
    // Assigning the new folder deletes the one of the test before, whose store cleanup() has
    // already closed.
    home = std::make_unique<QTemporaryDir>();
    // Set before the fixture is made, so that what is looked up under HOME from then on falls in
    // the new folder.
    qputenv("HOME", home->path().toLocal8Bit());
    course = std::make_unique<CourseFixture>();
}

void ProgressWindowTest::cleanup()
{
    course.reset();
    // The store opens again at its next use, so a closed store here means the next test starts
    // from its own file.
    Progress::close();
}

void ProgressWindowTest::showsScoresLettersAndConfusions()
{
    // A whole run with ai taken for aa three times and for a once: 12 - 4 = 8.
    QStringList script = {"say", "Label3", "Label3", "Label2", "Label3"};
    // The opening "say" has already played the letter of Label10, so that one is just clicked; the
    // others are played first, then clicked.
    for (const auto &[sound, label] : vowelOrder())
        script << (label == "Label10" ? QStringList{label} : QStringList{"say", label});
    answerVowels(script);
    ProgressWindow *window = showProgress();

    // The status line is for trouble or an empty history; with scores to show and everything
    // written it stays hidden.
    QVERIFY(window->status->isHidden());
    QCOMPARE(texts(window->scores), QStringList({"Recognize vowels: 8"}));
    ScoreChart *chart = window->scores->findChild<ScoreChart *>();
    QVERIFY(chart);
    // What a screen reader is told: the chart, each letter and each pair.
    QCOMPARE(spoken(chart), "Recognize vowels scores");
    QCOMPARE(spoken(chart, QAccessible::Description), "8");

    auto *ai = window->letters->findChild<QLabel *>("ai.wav");
    auto *aa = window->letters->findChild<QLabel *>("aa.wav");
    QVERIFY(ai && aa);
    QCOMPARE(ai->text(), "ஐ");
    // The first click after a letter is played decides this figure: ai was clicked right in the
    // end, but after four wrong clicks, so 0 of 1. The three clicks on aa were answers to ai and
    // do not count against aa, which stays 1 of 1.
    QCOMPARE(spoken(ai), "ஐ, right first time 0 of 1");
    QCOMPARE(spoken(aa), "ஆ, right first time 1 of 1");
    // Never right first time is coloured apart from always.
    QVERIFY(ai->palette().color(QPalette::Window) != aa->palette().color(QPalette::Window));

    // Wrong clicks are all counted here, not just the first: of the four, three were on aa and one
    // on a. The commoner pair comes first.
    QCOMPARE(texts(window->confusions),
             QStringList({"heard ஐ, clicked ஆ — 3 times", "heard ஐ, clicked அ — once"}));
    QStringList said;
    // The search for widgets also returns plain containers, so labels and buttons are picked out.
    // The order checked is each pair followed by its two play buttons, the letter heard before the
    // letter clicked.
    for (QWidget *control : window->confusions->findChildren<QWidget *>())
        if (qobject_cast<QLabel *>(control) || qobject_cast<QPushButton *>(control))
            said << spoken(control);
    QCOMPARE(said, QStringList({"heard ஐ, clicked ஆ — 3 times", "Play ஐ", "Play ஆ",
                                "heard ஐ, clicked அ — once", "Play ஐ", "Play அ"}));
}

void ProgressWindowTest::longHistoryShowsTheLatestFigures()
{
    QStringList all;
    // Scores 0 to 13 are recorded straight into the store, which spares clicking through fourteen
    // runs. "Form5" is the exercise name the window shows as "Recognize vowels".
    for (int score = 0; score < 14; ++score) {
        Progress::Event run;
        run.kind = Progress::Kind::Score;
        run.exercise = "Form5";
        run.score = score;
        Progress::record(run);
        all << QString::number(score);
    }
    ProgressWindow *window = showProgress();
    // The label holds twelve figures at most here: mid(2) drops 0 and 1 and leaves 2 to 13. The
    // chart's description still lists all fourteen.
    QCOMPARE(texts(window->scores),
             QStringList({"Recognize vowels, the last 12 of 14: " + all.mid(2).join(", ")}));
    QCOMPARE(window->scores->findChild<ScoreChart *>()->accessibleDescription(), all.join(", "));
}

void ProgressWindowTest::comingBackShowsNewAnswers()
{
    ProgressWindow *window = showProgress();
    QVERIFY(texts(window->confusions).isEmpty());
    // Answered in the vowel test with the progress window left open beside it.
    answerVowels({"say", "Label3", "Label10"});
    QVERIFY(window->isVisible());
    CourseFixture::choose(Windows::existing<miradole>()->progress);
    // Waits for the window to be active before waiting for the store, so that a read started by
    // coming back to it is waited for too.
    QVERIFY(QTest::qWaitForWindowActive(window));
    CourseFixture::waitForStore();
    QCOMPARE(texts(window->confusions), QStringList({"heard ஐ, clicked ஆ — once"}));
}

void ProgressWindowTest::confusedLettersPlay()
{
    answerVowels({"say", "Label3", "Label10"});
    ProgressWindow *window = showProgress();
    // Forgets the commands sent while answering, so the exact comparison below sees just those of
    // the two buttons.
    course->recorder.clear();
    CourseFixture::click(window->confusions->findChild<QPushButton *>("play ai.wav"));
    CourseFixture::click(window->confusions->findChild<QPushButton *>("play aa.wav"));
    QCOMPARE(course->recorder.soundCommands,
             QStringList({"Play c:\\tamildir\\ai.wav", "Play c:\\tamildir\\aa.wav"}));
}

void ProgressWindowTest::forgettingIsAskedFirst()
{
    answerVowels({"say", "Label3", "Label10"});
    ProgressWindow *window = showProgress();
    CourseFixture::click(window->forgetButton);
    QVERIFY(window->forgetQuestion->isVisible());
    CourseFixture::click(window->forgetNo);
    QVERIFY(!window->forgetQuestion->isVisible());
    // Asks the store itself, not the window: saying no must leave the pair recorded, not merely
    // displayed.
    QCOMPARE(Progress::confusions().size(), 1);

    CourseFixture::click(window->forgetButton);
    CourseFixture::click(window->forgetYes);
    // Forgetting is done by the store's thread, so the store and the window are checked after it
    // has finished.
    CourseFixture::waitForStore();
    QVERIFY(Progress::confusions().isEmpty());
    QVERIFY(texts(window->confusions).isEmpty());
    QVERIFY(window->status->text().startsWith("Nothing to show yet"));
    // The store goes on recording after it.
    answerVowels({"say", "Label2", "Label3"});
    // The vowel test was not started again, so its next letter is aa, and Label2 is a wrong answer
    // to it. A count of one shows the new pair is recorded and the forgotten one has not come
    // back.
    QCOMPARE(Progress::confusions().size(), 1);
}

void ProgressWindowTest::exportWritesEveryEvent()
{
    answerVowels({"say", "Label3", "Label10"});
    ProgressWindow *window = showProgress();
    course->recorder.clear();
    CourseFixture::click(window->exportButton);
    // The dialog is a child of the progress window and does not block: the click returns with it
    // open, and another exercise can be opened before a file is chosen.
    auto *dialog = window->findChild<QFileDialog *>("exportDialog");
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->selectedFiles().value(0).section('/', -1), "miradole-progress.csv");
    // The rest of the course goes on while the learner chooses.
    CourseFixture::choose(Windows::existing<miradole>()->sayvowel);
    QVERIFY(Windows::existing<Form3>()->isVisible());

    const QString file = home->filePath("for my teacher.csv");
    dialog->selectFile(file);
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    CourseFixture::click(buttons->button(QDialogButtonBox::Save));
    // The store's thread writes the file, so the message and the contents are there to check only
    // after this wait.
    CourseFixture::waitForStore();

    QCOMPARE(course->recorder.messages,
             QStringList({QString("Your progress is written to %1.").arg(file)}));
    QFile csv(file);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The line break that ends the file would otherwise add an empty last entry and make the count
    // five.
    const QStringList lines = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4); // the heading, the letter played and two answers
    QCOMPARE(lines[0],
             "session,at,exercise,kind,expected,expected_text,given,given_text,correct,ms,score");
    QVERIFY2(lines[2].contains(",Form5,letter,ai.wav,ஐ,aa.wav,ஆ,0,"), qPrintable(lines[2]));
}

void ProgressWindowTest::reviewMovesPairsThroughTheBoxes()
{
    answerVowels({"say", "Label3", "Label10"}); // ai taken for aa
    ProgressWindow *window = showProgress();
    CourseFixture::click(window->reviewButton);
    CourseFixture::waitForStore();
    ReviewDrill *drill = Windows::existing<ReviewDrill>();
    QVERIFY(drill && drill->isVisible());
    // Compared as sets because either letter may be on either button.
    QCOMPARE(QSet<QString>({drill->firstButton->text(), drill->secondButton->text()}),
             QSet<QString>({"ஐ", "ஆ"}));
    QCOMPARE(drill->boxLabel->text(), "Box 1 of 5; this pair to review");

    // Out of turn, only a message.
    course->recorder.clear();
    CourseFixture::click(drill->firstButton);
    QCOMPARE(course->recorder.messages.size(), 1);

    // Plays the pair's question, then finds the button whose object name is the sound played. A
    // right answer clicks that button, a wrong one the other, so the test does not depend on which
    // letter the drill chose.
    const auto answer = [drill](bool right) {
        CourseFixture::click(drill->sayButton);
        QPushButton *heard = drill->firstButton->objectName() == drill->played()
                                 ? drill->firstButton
                                 : drill->secondButton;
        CourseFixture::click(right                         ? heard
                             : heard == drill->firstButton ? drill->secondButton
                                                           : drill->firstButton);
    };
    // A right answer moves the pair up one box and a wrong one sends it back to the first: 1, 2,
    // 3, 1, then 2 after the last answer.
    answer(true);
    QCOMPARE(drill->boxLabel->text(), "Box 2 of 5; this pair to review");
    answer(true);
    QCOMPARE(drill->boxLabel->text(), "Box 3 of 5; this pair to review");
    answer(false);
    QCOMPARE(drill->boxLabel->text(), "Box 1 of 5; this pair to review");
    answer(true);
    // Three answers were right and one wrong, which gives the counts of the two sounds. The
    // recorder was cleared before the click out of turn, so nothing earlier is counted.
    QCOMPARE(course->recorder.soundCommands.count("Play c:\\tamildir\\cabash.wav"), 3);
    QCOMPARE(course->recorder.soundCommands.count("Play c:\\tamildir\\mcitest.wav"), 1);

    // Kept in the store: a new run of the course finds the pair in box 2.
    Progress::close();
    const std::optional<ReviewDeck::Card> kept = Progress::reviewDeck().card("ai.wav", "aa.wav");
    QVERIFY(kept);
    QCOMPARE(kept->box, 2);
    CourseFixture::click(drill->quitButton);
    QVERIFY(!drill->isVisible());
    QVERIFY(window->isVisible());
}

void ProgressWindowTest::saysWhyItHasNothingToShow_data()
{
    // The columns are what is done to the store, whether a letter is answered afterwards, and how
    // the status must begin. Some messages go on with a path or a reason, so the beginning alone
    // is compared.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("said");
    QTest::newRow("nothing answered yet") << "" << false << "Nothing to show yet";
    QTest::newRow("store cannot be made, before any answer")
        << "folder is a file" << false << "Your progress cannot be kept: cannot make the folder";
    // What was answered is kept until the store can take it, and said so.
    QTest::newRow("store cannot be made, after answers")
        << "folder is a file" << true
        << "Your progress is not all written yet: 1 answer and 1 letter played are waiting to be "
           "written: cannot make the folder";
    QTest::newRow("damaged store") << "damaged" << false << "Your progress was not all kept: ";
    QTest::newRow("read-only store, before any answer")
        << "read-only" << false << "Your progress cannot be kept: cannot write ";
    QTest::newRow("read-only store, after answers")
        << "read-only" << true
        << "Your progress is not all written yet: 1 answer and 1 letter played are waiting to be "
           "written: cannot write ";
}

void ProgressWindowTest::saysWhyItHasNothingToShow()
{
    QFETCH(QString, fault);
    QFETCH(bool, answered);
    QFETCH(QString, said);
    const QString path = Progress::databasePath();
    const QString folder = QFileInfo(path).path();
    // A plain file takes the name of the store's folder, so the folder cannot be made. Its parent
    // has to exist first for that file to be created.
    if (fault == "folder is a file") {
        QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (fault == "damaged") {
        QVERIFY(QDir().mkpath(folder));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The length 16 keeps the null byte that ends SQLite's header string. The start then looks
        // like a database, while the filler after it, up to 4096 bytes, is not one.
        file.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4096 - 16, '\x5a'));
    } else if (fault == "read-only") {
        if (geteuid() == 0)
            QSKIP("root writes into a read-only file all the same");
        // Stores one confusion while writing still works, then closes the store so that its next
        // opening meets the read-only file.
        answerVowels({"say", "Label3", "Label10"});
        Progress::close();
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    }
    // One "say" and one click make the "1 letter played" and "1 answer" of the message. In the
    // read-only row this is a wrong answer to the second letter, yet the window still lists one
    // pair, because the new one has not been written.
    if (answered)
        answerVowels({"say", "Label10"});
    ProgressWindow *window = showProgress();
    QVERIFY(window->status->isVisible());
    // As the screen reader is told it.
    QVERIFY2(spoken(window->status).startsWith(said), qPrintable(spoken(window->status)));
    // What could be read is shown all the same.
    QCOMPARE(texts(window->confusions).size(), fault == "read-only" ? 1 : 0);
    // A damaged store is put aside rather than deleted, and the status has to say so.
    if (fault == "damaged")
        QVERIFY2(window->status->text().contains("was damaged: kept as"),
                 qPrintable(window->status->text()));
    if (fault == "read-only")
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void ProgressWindowTest::neverWaitsForABusyStore()
{
    answerVowels({"say", "Label3", "Label10"}); // ai taken for aa
    ProgressWindow *window = showProgress();
    // Hidden so that showing it again below is a real showing, timed while the lock is held.
    window->hide();

    // A second course holds the store's lock for longer than the store waits for it:
    // the store's thread waits on it, and the next answers wait to be written.
    QSqlDatabase second = QSqlDatabase::addDatabase("QSQLITE", "second course");
    second.setDatabaseName(Progress::databasePath());
    QVERIFY(second.open());
    // The exclusive transaction keeps the lock until the COMMIT further down, so the answers that
    // follow cannot reach the file.
    QVERIFY(QSqlQuery(second).exec("BEGIN EXCLUSIVE"));
    answerVowels({"say", "Label2", "Label3"}); // aa taken for a
    QElapsedTimer waited;
    waited.start();
    Course::show<ProgressWindow>();
    // restart() returns the time so far and begins again from zero, so showing and refreshing are
    // timed apart.
    const qint64 showing = waited.restart();
    window->refresh();
    const qint64 refreshing = waited.elapsed();
    qInfo("with the store's thread waiting on a lock, showing the window took %lld ms, "
          "reading it again %lld ms",
          showing, refreshing);
    // Well within the second the store's thread spends on each try at the lock.
    QVERIFY2(showing < 500 && refreshing < 500, qPrintable(QString::number(showing)));

    // What was read is shown, and what waits is said.
    CourseFixture::waitForStore();
    // Just the pair written before the lock is listed; aa taken for a is among the two answers
    // still waiting.
    QCOMPARE(texts(window->confusions), QStringList({"heard ஐ, clicked ஆ — once"}));
    QVERIFY2(spoken(window->status)
                     .startsWith(
                         "Your progress is not all written yet: 2 answers and 1 letter played are "
                         "waiting to be written: cannot write ") &&
                 spoken(window->status).endsWith("database is locked."),
             qPrintable(spoken(window->status)));

    // Once the lock is let go, everything is written, and there is nothing more to say.
    QSqlQuery(second).exec("COMMIT");
    second.close();
    // Flushed before the refresh, so that the read finds the answers that were waiting.
    Progress::flush();
    window->refresh();
    CourseFixture::waitForStore();
    QVERIFY(window->status->isHidden());
    QCOMPARE(texts(window->confusions),
             QStringList({"heard ஆ, clicked அ — once", "heard ஐ, clicked ஆ — once"}));
}

QTEST_MAIN(ProgressWindowTest)
#include "tst_progresswindow.moc"
