// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reading comprehension window, driven as a learner uses it: the story, the
// sentence and word lists, and the true/false test with its score.
#include "advanced/dogfrm.h"
#include "advanced/story1.h"
#include "course/course.h"
#include "course/miradole.h"
#include "data/tamilcodec.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>

namespace {

// Log entries for a right answer, a wrong answer, and a press of "Ready for the test" once the
// test has begun.
const QString right = QStringLiteral("play: Play c:\\tamildir\\cabash.wav");
const QString wrong = QStringLiteral("play: Play c:\\tamildir\\mcitest.wav");
const QString refused = QStringLiteral("message: This button is not valid any more");

// A learner picks an item from the open list with the keyboard.
void pick(QComboBox *list, int row)
{
    // Goes through the open list because QComboBox tells a user's pick from a change made in code:
    // setCurrentIndex() does not send the activated signal. Rows count from 0.
    list->showPopup();
    QAbstractItemView *view = list->view();
    view->setCurrentIndex(view->model()->index(row, 0));
    QTest::keyClick(view, Qt::Key_Return);
}

// Types into a list's edit field, replacing what is there. Tamil comes, as from a
// keyboard layout for it, through the input method.
void typeInto(QComboBox *list, const QString &text)
{
    // The focus is set first, as callers go on to check it and send Enter or Tab to this field.
    // Selecting everything makes the typed text replace the old.
    QLineEdit *field = list->lineEdit();
    field->setFocus();
    field->selectAll();
    // Simulated key clicks suit plain ASCII. Empty text passes this test too, and types nothing.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        QTest::keyClicks(field, text);
        return;
    }
    QInputMethodEvent typing;
    // The commit string takes the place of the selected text in a single event, with no key press
    // for the separate letters.
    typing.setCommitString(text);
    QApplication::sendEvent(field, &typing);
}

// One letter per event: R "Ready for the test", T "True", F "False", N "Next question".
void play(storyfrm *window, const QString &events)
{
    // Letters other than these four are passed over, and an empty string does nothing.
    for (const QChar event : events) {
        switch (event.unicode()) {
        case 'R':
            CourseFixture::click(window->ready);
            break;
        case 'T':
            CourseFixture::click(window->Check1);
            break;
        case 'F':
            CourseFixture::click(window->Check2);
            break;
        case 'N':
            CourseFixture::click(window->next);
            break;
        }
    }
}

QString questionText(int number)
{
    // The questions as glyph codes in hexadecimal, in the order of the test. Entries two and six
    // are each joined from two literals, so the array has seven entries.
    static const char *const codes[] = {
        "bc d4 b2 20 b4 c5 d5 d9 bf 20 cd e0 a2 e2 a1 d7 b4 d4 fd e0 20 d1 dc bf e2 2e",
        "bc d4 b2 20 d1 dc a1 d7 b4 d4 fd dc e7 ff bb 20 d8 bd d4 e2 20 de ec a1 d8 b4 20 d0 e7 "
        "20 c8 ec 20 c2 ff bb e2 2e",
        "bb fd ba d6 e7 a1 de aa 20 bc d4 bf d5 a8 20 bc d5 c3 a7 20 d7 bb c0 d5 ff bb e2 2e",
        "cd e8 a3 e4 20 bb d9 c0 bf d5 a7 20 c2 d5 ea ff bb e2 2e",
        "bc d4 b2 20 ce be d4 ff e2 c2 d5 a5 b9 e2 2e",
        "bb fd ba d6 e7 a1 de aa 20 c9 e7 ff bb 20 bc d4 b2 20 cd e8 a3 d9 bd ab 20 b6 d4 a4 bd "
        "d5 a5 b9 e2 2e",
        "bf d4 e7 a3 20 d8 bd c0 d4 d9 b6 a4 20 bd b9 a1 ee b9 d4 e2 2e",
    };
    // Number 0 stands for "no question shown yet" and has to be caught before the array is
    // indexed, as codes[-1] lies outside it. Valid numbers are 0 to 7.
    return number == 0 ? QString() : Tamil::toUnicode(Tamil::codes(codes[number - 1]));
}

} // namespace

// The test slots share the score rules set out in readingTest_data(): a right answer adds 1, a
// wrong one takes 1 away, and a question is marked once. A slot builds a fresh fixture and window,
// so no score or pick carries over from one row to the next.
class StoryTest : public QObject
{
    Q_OBJECT

private slots:
    void loadShowsTheStoryAndTheLists();
    void storyCannotBeEdited();
    void sentencesPlayAndRepeat_data();
    void sentencesPlayAndRepeat();
    void sayAgainBeforeAnyPickSendsAnEmptyCommand();
    void wordsShowTheirMeanings_data();
    void wordsShowTheirMeanings();
    void pickingWithTheMouse();
    void typingInAListDoesNothing_data();
    void typingInAListDoesNothing();
    void pickingAfterTypingActs();
    void readingTest_data();
    void readingTest();
    void quitKeepsEverythingForTheNextVisit();
    void pictureOpensThePictureStory();
};

void StoryTest::loadShowsTheStoryAndTheLists()
{
    CourseFixture course;
    miradole *menu = Course::show<miradole>();
    CourseFixture::choose(menu->read);
    storyfrm *story = Windows::existing<storyfrm>();
    QVERIFY(story && story->isVisible());
    QCOMPARE(story->windowTitle(), QStringLiteral("Reading Comprehension"));
    QVERIFY(!story->windowIcon().isNull());
    QVERIFY(isCentred(story));
    QCOMPARE(controlCutOff(story), QString());

    // The whole story, its sentences numbered in order, as the glyph codes it was written in.
    const QString text = story->txtRead->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("1) ஒரு நாள் ஒரு நாய் கறிக்கடைக்குப் போய் ")));
    QVERIFY(text.endsWith(QStringLiteral("(9) பேராசை பெரு நஷ்டம். ")));
    // The search for a mark starts where the last one was found, so marks in the wrong order fail
    // as missing ones do. A missing mark gives -1, and position 0 is ruled out because the story
    // starts with other text.
    qsizetype at = 0;
    for (const char *mark : {"(2)", "(3)", "(4)", "(5)", "(6)", "(7)", "(8)", "(9)"}) {
        at = text.indexOf(QLatin1String(mark), at);
        QVERIFY2(at > 0, mark);
    }
    const std::optional<QByteArray> codes = Tamil::fromUnicode(text);
    // fromUnicode() may come back empty, so this has to hold before the size is read.
    QVERIFY(codes);
    QCOMPARE(codes->size(), 407);

    QCOMPARE(story->Combo1->count(), 14);
    QCOMPARE(Tamil::fromUnicode(story->Combo1->currentText()), Tamil::codes("d0 e7 20 bc d4 aa"));
    QCOMPARE(story->Combo2->count(), 9);
    // Both lists show their first entry from the start, but that is no pick: the log checked below
    // must still be empty.
    QCOMPARE(story->Combo2->currentText(), QStringLiteral("Sentence 1"));
    QVERIFY(story->question->toPlainText().isEmpty());
    QVERIFY(story->message->text().isEmpty());
    QVERIFY(story->gradebox->text().isEmpty());
    QVERIFY(!story->Check1->isChecked() && !story->Check2->isChecked());
    QCOMPARE(story->Label3->text(), QStringLiteral("Select senctence to hear -->"));
    QVERIFY(course.recorder.log.isEmpty());
}

void StoryTest::storyCannotBeEdited()
{
    CourseFixture course;
    storyfrm *story = Course::show<storyfrm>();
    // Typing, Backspace and Delete cover both adding and removing text; the story must equal this
    // copy afterwards.
    const QString before = story->txtRead->toPlainText();
    story->txtRead->setFocus();
    QTest::keyClicks(story->txtRead, QStringLiteral("xyz"));
    QTest::keyClick(story->txtRead, Qt::Key_Backspace);
    QTest::keyClick(story->txtRead, Qt::Key_Delete);
    QCOMPARE(story->txtRead->toPlainText(), before);
}

void StoryTest::sentencesPlayAndRepeat_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("again");
    for (int k = 1; k <= 9; ++k) {
        // The last five were recorded with a lower-case verb.
        const QString verb = k <= 4 ? QStringLiteral("Play") : QStringLiteral("play");
        // The file part begins with a space, so that either form of the verb can be put straight
        // before it.
        const QString file = QStringLiteral(" c:\\tamildir\\sent%1.wav").arg(k);
        // Sentence 7 gives row 6, "play c:\tamildir\sent7.wav" for the pick and "Play
        // c:\tamildir\sent7.wav" for the repeat. For sentences 1 to 4 the two are the same.
        QTest::addRow("Sentence %d", k) << k - 1 << verb + file << QStringLiteral("Play") + file;
    }
}

void StoryTest::sentencesPlayAndRepeat()
{
    QFETCH(int, row);
    QFETCH(QString, picked);
    QFETCH(QString, again);
    CourseFixture course;
    storyfrm *story = Course::show<storyfrm>();
    // The pick plays the sentence once and the two clicks repeat it, which makes three commands.
    // The repeat has the capital verb even where the pick does not.
    pick(story->Combo2, row);
    CourseFixture::click(story->Command2);
    CourseFixture::click(story->Command2);
    QCOMPARE(course.recorder.soundCommands, QStringList({picked, again, again}));
    QCOMPARE(story->Combo2->currentText(), QStringLiteral("Sentence %1").arg(row + 1));
}

void StoryTest::sayAgainBeforeAnyPickSendsAnEmptyCommand()
{
    CourseFixture course;
    storyfrm *story = Course::show<storyfrm>();
    CourseFixture::click(story->Command2);
    // A list holding one empty string, not an empty list: a command is sent, and there is nothing
    // in it.
    QCOMPARE(course.recorder.soundCommands, QStringList{QString()});
    QVERIFY(course.recorder.messages.isEmpty());
}

void StoryTest::wordsShowTheirMeanings_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("meaning");
    // In the order of the rows of Combo1. The array, the loop below and the count of 14 checked at
    // loading have to agree.
    const char *const meanings[] = {
        "One day", "Meat shop", "Bone", "Across - On the way", "Bridge", "Cross - Jump", "Peek at",
        "Shadow",  "Grab",      "Bark", "Disappointment",      "Greedy", "Big",          "Loss"};
    for (int row = 0; row < 14; ++row)
        QTest::addRow("word %d", row + 1) << row << QString::fromLatin1(meanings[row]);
}

void StoryTest::wordsShowTheirMeanings()
{
    QFETCH(int, row);
    QFETCH(QString, meaning);
    CourseFixture course;
    storyfrm *story = Course::show<storyfrm>();
    pick(story->Combo1, row);
    // The full log is compared, so a pick in the word list must show one message and play no
    // sound.
    QCOMPARE(course.recorder.log, QStringList{QStringLiteral("message: ") + meaning});
}

void StoryTest::pickingWithTheMouse()
{
    CourseFixture course;
    storyfrm *story = Course::show<storyfrm>();
    story->Combo2->showPopup();
    QAbstractItemView *view = story->Combo2->view();
    // The open list ignores a release that comes too soon after it opened.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // Row 6 is "Sentence 7". Item rectangles are in the coordinates of the viewport, so the mouse
    // events go to the viewport and not to the view itself.
    const QPoint item = view->visualRect(view->model()->index(6, 0)).center();
    QTest::mouseMove(view->viewport(), item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item);
    QCOMPARE(course.recorder.soundCommands, QStringList{"play c:\\tamildir\\sent7.wav"});
    CourseFixture::click(story->Command2);
    QCOMPARE(course.recorder.soundCommands.last(), QStringLiteral("Play c:\\tamildir\\sent7.wav"));
}

void StoryTest::typingInAListDoesNothing_data()
{
    // "words" selects the word list rather than the sentence list, and "thenEnter" chooses between
    // Enter and Tab as the way to finish typing.
    QTest::addColumn<bool>("words");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("thenEnter");
    QTest::newRow("a sentence, then Enter") << false << "Sentence 3" << true;
    QTest::newRow("a sentence, then leaving the field") << false << "Sentence 5" << false;
    QTest::newRow("the start of a sentence, then Enter") << false << "Sent" << true;
    QTest::newRow("a word, then Enter") << true << "குலை" << true;
    QTest::newRow("a word, then leaving the field") << true << "பாலம்" << false;
}

void StoryTest::typingInAListDoesNothing()
{
    QFETCH(bool, words);
    QFETCH(QString, typed);
    QFETCH(bool, thenEnter);
    CourseFixture course;
    storyfrm *story = Course::show<storyfrm>();
    // A widget has the keyboard focus only while its window is active, so without this wait the
    // focus checks could fail for reasons outside the course.
    QVERIFY(QTest::qWaitForWindowActive(story));
    QComboBox *list = words ? story->Combo1 : story->Combo2;
    // An editable QComboBox by default adds the typed text as a new item on Enter. The count is
    // kept to show that this list does not.
    const int count = list->count();
    typeInto(list, typed);
    QVERIFY(list->lineEdit()->hasFocus());
    if (thenEnter)
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    else
        QTest::keyClick(list->lineEdit(), Qt::Key_Tab);
    // Enter leaves the focus in the field and Tab moves it away, so the expected focus equals
    // thenEnter. This also proves that the key arrived.
    QCOMPARE(list->lineEdit()->hasFocus(), thenEnter);
    QVERIFY(course.recorder.log.isEmpty());
    QCOMPARE(list->count(), count);
    // The text stays as typed: "Sent" must not be completed to the first sentence that begins so.
    QCOMPARE(list->currentText(), typed);
}

void StoryTest::pickingAfterTypingActs()
{
    CourseFixture course;
    storyfrm *story = Course::show<storyfrm>();
    typeInto(story->Combo2, QStringLiteral("xyz"));
    // Row 0 is the entry the list showed before the typing. Picking it must act all the same,
    // though it is no new row.
    pick(story->Combo2, 0);
    typeInto(story->Combo1, QStringLiteral("xyz"));
    pick(story->Combo1, 0);
    QCOMPARE(course.recorder.log,
             QStringList({"play: Play c:\\tamildir\\sent1.wav", "message: One day"}));
}

void StoryTest::readingTest_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("feedback");
    QTest::addColumn<int>("questionNumber");
    QTest::addColumn<QString>("ticked");

    // Seven copies of the same entry, one for each question.
    const QStringList sevenRight(7, right);
    const QStringList sevenWrong(7, wrong);
    // The right answers are F, F, T, F, T, F, T. An answer that is marked leaves no box ticked,
    // hence the empty last column here.
    QTest::newRow("all right") << "RFNFNTNFNTNFNT" << sevenRight << "7"
                               << "CORRECT" << 7 << "";
    QTest::newRow("all wrong") << "RTNTNFNTNFNTNF" << sevenWrong << "-7"
                               << "SORRY" << 7 << "";
    // With answers F, T, T, T the score goes 1, 0, 1, 0. The feedback follows the last answer and
    // not the total, so it reads "SORRY".
    QTest::newRow("right and wrong") << "RFNTNTNT" << QStringList{right, wrong, right, wrong} << "0"
                                     << "SORRY" << 4 << "";
    // After the seventh answer the extra F leaves its tick but is not marked, both N presses
    // change nothing, and R is refused. The score stays at 7.
    QTest::newRow("nothing after question 7")
        << "RFNFNTNFNTNFNTFNNR" << (sevenRight + QStringList{refused}) << "7"
        << "CORRECT" << 7 << "False";
    // No question is on show, yet the click is marked wrong and the score drops to -1.
    QTest::newRow("answer before the test") << "T" << QStringList{wrong} << "-1"
                                            << "SORRY" << 0 << "";
    // The early answer used up question 1: it cannot be answered, and Next moves on.
    QTest::newRow("answer before the test, then the test") << "TRTN" << QStringList{wrong} << "-1"
                                                           << "SORRY" << 2 << "True";
    // The first Ready shows question 1; the second brings the message and leaves the question and
    // the score as they are.
    QTest::newRow("a second Ready") << "RFR" << QStringList{right, refused} << "1"
                                    << "CORRECT" << 1 << "";
    QTest::newRow("Ready again later") << "RFNRR" << QStringList{right, refused, refused} << "1"
                                       << "CORRECT" << 2 << "";
    // A marked question keeps the mark of a later click, but the click counts for nothing.
    QTest::newRow("a second answer") << "RFT" << QStringList{right} << "1"
                                     << "CORRECT" << 1 << "True";
    // "Next" waits for an answer: both presses leave question 1 on show. The score box stays
    // empty, not "0", until something has been marked.
    QTest::newRow("Next on an unanswered question") << "RNN" << QStringList{} << ""
                                                    << "" << 1 << "";
    // The first N moves on from the answered question 1; the other two are held at question 2,
    // which has no answer yet.
    QTest::newRow("Next on an unanswered later question") << "RFNNN" << QStringList{right} << "1"
                                                          << "CORRECT" << 2 << "";
    QTest::newRow("Next before the test") << "NN" << QStringList{} << ""
                                          << "" << 0 << "";
}

void StoryTest::readingTest()
{
    QFETCH(QString, events);
    QFETCH(QStringList, log);
    QFETCH(QString, grade);
    QFETCH(QString, feedback);
    QFETCH(int, questionNumber);
    QFETCH(QString, ticked);
    CourseFixture course;
    storyfrm *story = Course::show<storyfrm>();
    play(story, events);
    QCOMPARE(course.recorder.log, log);
    QCOMPARE(story->gradebox->text(), grade);
    QCOMPARE(story->message->text(), feedback);
    QCOMPARE(story->questionShown(), questionNumber);
    QCOMPARE(story->question->toPlainText(), questionText(questionNumber));
    // An empty "ticked" matches neither name, so both boxes must then be clear; a name asks for
    // that box and for the other to be clear.
    QCOMPARE(story->Check1->isChecked(), ticked == QLatin1String("True"));
    QCOMPARE(story->Check2->isChecked(), ticked == QLatin1String("False"));
}

void StoryTest::quitKeepsEverythingForTheNextVisit()
{
    CourseFixture course;
    miradole *menu = Course::show<miradole>();
    CourseFixture::choose(menu->read);
    storyfrm *story = Windows::existing<storyfrm>();
    // Rows 6 and 9 are the seventh sentence and the tenth word, both away from the first entry, so
    // a list that went back to its start would be noticed.
    pick(story->Combo2, 6);
    pick(story->Combo1, 9);
    // F is right for question 1 and T is wrong for question 2, so the window is left at score 0
    // with "SORRY" on show.
    play(story, QStringLiteral("RFNT"));
    CourseFixture::click(story->Command1);
    QVERIFY(!story->isVisible());
    QVERIFY(menu->isVisible());
    course.recorder.clear();

    CourseFixture::choose(menu->read);
    // The window was hidden and is the same object on return, so the question, the score and both
    // lists are as they were left.
    QCOMPARE(Windows::existing<storyfrm>(), story);
    QVERIFY(story->isVisible());
    QCOMPARE(story->question->toPlainText(), questionText(2));
    QCOMPARE(story->gradebox->text(), QStringLiteral("0"));
    QCOMPARE(story->message->text(), QStringLiteral("SORRY"));
    QCOMPARE(story->Combo2->currentText(), QStringLiteral("Sentence 7"));
    QCOMPARE(Tamil::fromUnicode(story->Combo1->currentText()), Tamil::codes("de d9 c1"));
    CourseFixture::click(story->Command2);
    // R is refused because the test had already begun. N goes on from the answered question 2 to
    // question 3, where F is wrong, and the score goes from 0 to -1.
    play(story, QStringLiteral("RNF"));
    QCOMPARE(course.recorder.log,
             QStringList({"play: Play c:\\tamildir\\sent7.wav", refused, wrong}));
    QCOMPARE(story->gradebox->text(), QStringLiteral("-1"));
}

void StoryTest::pictureOpensThePictureStory()
{
    CourseFixture course;
    storyfrm *story = Course::show<storyfrm>();
    // One right answer gives a score of 1, something for the last check to find unchanged.
    play(story, QStringLiteral("RF"));
    CourseFixture::click(story->Command9);
    Form1 *pictures = Windows::existing<Form1>();
    QVERIFY(pictures && pictures->isVisible());
    QVERIFY(story->isVisible());
    CourseFixture::click(story->Command1);
    // The picture window does not depend on the reading window staying open: quitting the latter
    // leaves it on the screen.
    QVERIFY(pictures->isVisible());
    QCOMPARE(story->gradebox->text(), QStringLiteral("1"));
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(StoryTest)
#include "tst_story1.moc"
