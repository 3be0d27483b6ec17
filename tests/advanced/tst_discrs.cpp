// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The discourse completion window, driven as a learner uses it: the three
// situations with their recordings, the one-of-three choice and "Next".
#include "advanced/discrs.h"
#include "course/course.h"
#include "course/miradole.h"
#include "data/tamilcodec.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Entries as they stand in the recorder's log: "play: " goes before a sound command and "message:
// " before a message box text. The first sound marks a right answer, the second a wrong one.
const QString right = QStringLiteral("play: Play c:\\tamildir\\cabash.wav");
const QString wrong = QStringLiteral("play: Play c:\\tamildir\\mcitest.wav");
const QString allDone = QStringLiteral("message: That's all folks!");

// Indexed from 0 while situations count from 1, so situation s is english[s - 1]. The parentheses
// hold two joined literals together as one entry, which keeps the array at three.
const char *const english[] = {
    "A friend invites you for a dinner, but you can't stand this friend's cat.",
    ("You are eating dinner at your friend's house. You are already full. But your friend is "
     "insisting for more food."),
    "You are buying apples at a fruit shop in Madras. You have to bargain to reduce the price.",
};

// Options count from 1 to 3. Whatever is neither 1 nor 2 ends at Check3, so callers must pass a
// digit in that range.
QCheckBox *box(discrs *window, int option)
{
    return option == 1 ? window->Check1 : option == 2 ? window->Check2 : window->Check3;
}

// Clicks the check boxes named by digits, such as "12".
void tick(discrs *window, const QString &options)
{
    // The clicks go in the order of the digits, and a repeated digit clicks the same box again. An
    // empty string clicks nothing, which is how the "no choice" rows work.
    for (const QChar option : options)
        CourseFixture::click(box(window, option.digitValue()));
}

// Expects the window at situation 1 and presses "Next" once less than the number asked for: two
// presses for situation 3, none for situation 1. No box is ticked on the way, so the situations
// passed are left without a choice.
void goToSituation(CourseFixture &course, discrs *window, int situation)
{
    for (int s = 1; s < situation; ++s)
        CourseFixture::click(window->Command4);
    // Passing a situation without a choice plays the wrong-answer sound. Dropping those entries
    // lets the caller compare the log with its own actions alone.
    course.recorder.clear();
}

QList<bool> ticks(discrs *window)
{
    return {window->Check1->isChecked(), window->Check2->isChecked(), window->Check3->isChecked()};
}

const QList<bool> noneTicked{false, false, false};

} // namespace

// Qt Test runs the private slots, and a slot with a "_data" partner once per row. A test body
// makes its own CourseFixture before it opens a window, acts through clicks, then compares the
// controls and what the fixture's recorder has noted.
class DiscourseTest : public QObject
{
    Q_OBJECT

private slots:
    void loadShowsTheFirstSituation();
    void recordingsFollowTheSituation_data();
    void recordingsFollowTheSituation();
    void onlyOneBoxIsTicked_data();
    void onlyOneBoxIsTicked();
    void nextMarksTheChoiceAndMovesOn_data();
    void nextMarksTheChoiceAndMovesOn();
    void theLastSituationCanBeMarkedAgain();
    void quitKeepsTheSituationAndTheChoice();
};

void DiscourseTest::loadShowsTheFirstSituation()
{
    CourseFixture course;
    miradole *menu = Course::show<miradole>();
    CourseFixture::choose(menu->discourse);
    discrs *window = Windows::existing<discrs>();
    // The pointer is tested first, and a failed QVERIFY returns from the test, so the lines below
    // do not run on a null window.
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Discourse Completion Test"));
    QVERIFY(!window->windowIcon().isNull());
    QVERIFY(isCentred(window));
    QCOMPARE(controlCutOff(window), QString());

    QCOMPARE(window->Text1->toPlainText(), QLatin1String(english[0]));
    QVERIFY(window->Text2->toPlainText().startsWith(QStringLiteral("எங்கள் வீட்டில் ")));
    QCOMPARE(window->Text3->toPlainText(), QStringLiteral("What do you say?"));
    QVERIFY(window->Text4->toPlainText().startsWith(QStringLiteral("சரி. பரவாயில்லை. ")));
    QCOMPARE(window->Command1->text(), QStringLiteral("ஒன்று"));
    QCOMPARE(window->Command2->text(), QStringLiteral("இரண்டு"));
    QCOMPARE(window->Command3->text(), QStringLiteral("மூன்று"));
    QCOMPARE(ticks(window), noneTicked);
    // Situations are numbered from 1, and a choice of 0 stands for "nothing chosen yet".
    QCOMPARE(window->situationShown(), 1);
    for (int s = 1; s <= 3; ++s)
        QCOMPARE(window->choiceFor(s), 0);
    QVERIFY(course.recorder.log.isEmpty());
}

void DiscourseTest::recordingsFollowTheSituation_data()
{
    QTest::addColumn<int>("situation");
    QTest::addColumn<QString>("letter");
    QTest::newRow("1") << 1 << "c";
    QTest::newRow("2") << 2 << "d";
    QTest::newRow("3") << 3 << "e";
}

void DiscourseTest::recordingsFollowTheSituation()
{
    QFETCH(int, situation);
    QFETCH(QString, letter);
    CourseFixture course;
    discrs *window = Course::show<discrs>();
    goToSituation(course, window, situation);
    // The order of the clicks has to match the order of the roles below: the window's Command5 is
    // paired with "1", the three numbered answers with "2a" to "2c", and Command6 with "3".
    for (QPushButton *button :
         {window->Command5, window->Command1, window->Command2, window->Command3, window->Command6})
        CourseFixture::click(button);
    QStringList expected;
    // For situation 2 the letter is "d", which gives d1.wav, d2a.wav, d2b.wav, d2c.wav and d3.wav.
    for (const char *role : {"1", "2a", "2b", "2c", "3"})
        expected << QStringLiteral("Play c:\\tamildir\\%1%2.wav").arg(letter, QLatin1String(role));
    // soundCommands holds the bare commands, without the "play: " that the log puts before them.
    // Comparing whole lists also catches a sound that is missing, extra or out of order.
    QCOMPARE(course.recorder.soundCommands, expected);
    // Listening chooses nothing.
    QCOMPARE(window->choiceFor(situation), 0);
    QCOMPARE(window->Text1->toPlainText(), QLatin1String(english[situation - 1]));
}

void DiscourseTest::onlyOneBoxIsTicked_data()
{
    // "ticked" is what the boxes show after the clicks; "choice" is what the window remembers, the
    // last box clicked. The two part ways when a ticked box is clicked again.
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QList<bool>>("ticked");
    QTest::addColumn<int>("choice");
    QTest::newRow("1") << "1" << QList<bool>{true, false, false} << 1;
    QTest::newRow("1 then 2") << "12" << QList<bool>{false, true, false} << 2;
    QTest::newRow("3 then 1") << "31" << QList<bool>{true, false, false} << 1;
    // Clicking a ticked box clears it, and it is still the choice.
    QTest::newRow("2 twice") << "22" << noneTicked << 2;
    // Traced: 1 ticks the first box, 3 moves the tick to the third, and the second 3 clears it. No
    // box is ticked at the end, yet the choice is 3.
    QTest::newRow("1, then 3 twice") << "133" << noneTicked << 3;
}

void DiscourseTest::onlyOneBoxIsTicked()
{
    QFETCH(QString, clicks);
    QFETCH(QList<bool>, ticked);
    QFETCH(int, choice);
    CourseFixture course;
    discrs *window = Course::show<discrs>();
    tick(window, clicks);
    QCOMPARE(ticks(window), ticked);
    QCOMPARE(window->choiceFor(1), choice);
    // Ticking by itself makes no sound and shows no message; marking waits for "Next".
    QVERIFY(course.recorder.log.isEmpty());
}

void DiscourseTest::nextMarksTheChoiceAndMovesOn_data()
{
    // The right options are 2, 3 and 1 for situations 1, 2 and 3. Situation 3 adds the closing
    // message after its sound, whatever the answer was.
    QTest::addColumn<int>("situation");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("1, right") << 1 << "2" << QStringList{right};
    QTest::newRow("1, right after changing") << 1 << "12" << QStringList{right};
    // The second click clears the tick but leaves 2 as the choice, and it is the choice that is
    // marked, so this still counts as right.
    QTest::newRow("1, right with its tick cleared") << 1 << "22" << QStringList{right};
    QTest::newRow("1, wrong") << 1 << "1" << QStringList{wrong};
    QTest::newRow("1, wrong after the right one") << 1 << "23" << QStringList{wrong};
    QTest::newRow("1, no choice") << 1 << "" << QStringList{wrong};
    QTest::newRow("2, right") << 2 << "3" << QStringList{right};
    QTest::newRow("2, wrong 1") << 2 << "1" << QStringList{wrong};
    QTest::newRow("2, wrong 2") << 2 << "2" << QStringList{wrong};
    QTest::newRow("2, no choice") << 2 << "" << QStringList{wrong};
    QTest::newRow("3, right") << 3 << "1" << QStringList{right, allDone};
    QTest::newRow("3, wrong") << 3 << "3" << QStringList{wrong, allDone};
    QTest::newRow("3, no choice") << 3 << "" << QStringList{wrong, allDone};
}

void DiscourseTest::nextMarksTheChoiceAndMovesOn()
{
    QFETCH(int, situation);
    QFETCH(QString, clicks);
    QFETCH(QStringList, log);
    CourseFixture course;
    discrs *window = Course::show<discrs>();
    // The earlier situations are answered right, so a later one starts from a choice made.
    if (situation > 1) {
        // Option 2 is right for situation 1 and option 3 for situation 2. A row for situation 3
        // passes through both blocks, a row for situation 1 through neither.
        tick(window, QStringLiteral("2"));
        CourseFixture::click(window->Command4);
    }
    if (situation > 2) {
        tick(window, QStringLiteral("3"));
        CourseFixture::click(window->Command4);
    }
    course.recorder.clear();
    QCOMPARE(ticks(window), noneTicked);

    tick(window, clicks);
    CourseFixture::click(window->Command4);
    QCOMPARE(course.recorder.log, log);
    QCOMPARE(ticks(window), noneTicked);
    // "Next" moves on by one but stays at the last situation: from 2 it goes to 3, and from 3
    // qMin(4, 3) gives 3 again.
    const int shown = qMin(situation + 1, 3);
    QCOMPARE(window->situationShown(), shown);
    QCOMPARE(window->Text1->toPlainText(), QLatin1String(english[shown - 1]));
    // A situation just reached must have no choice. Situation 3 marked in place keeps the one it
    // had, so the check is left out there.
    if (shown > situation)
        QCOMPARE(window->choiceFor(shown), 0);
}

void DiscourseTest::theLastSituationCanBeMarkedAgain()
{
    CourseFixture course;
    discrs *window = Course::show<discrs>();
    goToSituation(course, window, 3);
    tick(window, QStringLiteral("1"));
    CourseFixture::click(window->Command4);
    // The choice outlives the cleared tick.
    CourseFixture::click(window->Command4);
    tick(window, QStringLiteral("2"));
    CourseFixture::click(window->Command4);
    // Three presses, each giving a sound and the closing message: choice 1 is right, the same
    // choice is marked right once more, and choice 2 is wrong.
    QCOMPARE(course.recorder.log, QStringList({right, allDone, right, allDone, wrong, allDone}));
    QCOMPARE(window->situationShown(), 3);
    QCOMPARE(window->Text1->toPlainText(), QLatin1String(english[2]));
}

void DiscourseTest::quitKeepsTheSituationAndTheChoice()
{
    CourseFixture course;
    miradole *menu = Course::show<miradole>();
    CourseFixture::choose(menu->discourse);
    discrs *window = Windows::existing<discrs>();
    // Option 1 is wrong for situation 1, and "Next" marks it. Option 3 is then ticked for
    // situation 2 and left unmarked, so that quitting has a pending choice to keep.
    tick(window, QStringLiteral("1"));
    CourseFixture::click(window->Command4);
    tick(window, QStringLiteral("3"));
    CourseFixture::click(window->Command7);
    QVERIFY(!window->isVisible());
    QVERIFY(menu->isVisible());
    course.recorder.clear();

    CourseFixture::choose(menu->discourse);
    // The same object comes back: quitting hid the window and did not destroy it, which is why the
    // pointer could still be used above.
    QCOMPARE(Windows::existing<discrs>(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->situationShown(), 2);
    QCOMPARE(window->Text1->toPlainText(), QLatin1String(english[1]));
    // The extra parentheses are needed: the preprocessor would take the commas inside the braces
    // as separators between macro arguments.
    QCOMPARE(ticks(window), (QList<bool>{false, false, true}));
    QCOMPARE(window->choiceFor(1), 1);
    QCOMPARE(window->choiceFor(2), 3);
    // The choice made before quitting is marked now. The log was cleared after the quit, so the
    // one sound in it belongs to this press.
    CourseFixture::click(window->Command4);
    QCOMPARE(course.recorder.log, QStringList{right});
}

QTEST_MAIN(DiscourseTest)
#include "tst_discrs.moc"
