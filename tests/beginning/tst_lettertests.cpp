// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The vowel and consonant recognition tests, driven as a learner uses them.
#include "beginning/constest.h"
#include "beginning/vowtest.h"
#include "course/course.h"
#include "course/miradole.h"
#include "data/tamilcodec.h"
#include "shell/clickablelabel.h"
#include "shell/fonts.h"
#include "shell/twips.h"
#include "shell/windows.h"
#include "support/coursefixture.h"
#include "support/letterorder.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// Drives the vowel window (Form5) and the consonant window (Form6) through clicks and key presses,
// then compares the recorder's log, the score box and LetterTest::State with expected values. A
// test first builds a CourseFixture, whose recorder collects plays, messages and fatal errors, and
// only then opens a window, directly or through a Learner. Learner turns event names into clicks,
// so a table row can spell out a whole session as a list of strings. The expected side comes from
// orderOf() for the letter sequence and from play() and message() for the log entries. Functions
// ending in _data supply the rows that the test of the same name fetches.
Q_DECLARE_METATYPE(LetterTest::State)

char *toString(const LetterTest::State &state)
{
    // QCOMPARE finds this overload through the argument's namespace and prints it when two states
    // differ. The returned buffer is allocated for the test library, which frees it. The command
    // is substituted last, so a percent sign in it could not be taken for a placeholder.
    return QTest::toString(QStringLiteral("{pending %1, next %2, score %3, last \"%4\"}")
                               .arg(state.letterPending)
                               .arg(state.nextStep)
                               .arg(state.score)
                               .arg(state.lastPlayCommand));
}

namespace {

enum class Test { Vowels, Consonants };

// Builds the bare command as State::lastPlayCommand holds it; play() adds the prefix the
// recorder's log uses. For "ai" this gives "Play c:\tamildir\ai.wav", and the log entry is "play:
// Play c:\tamildir\ai.wav". Comparing one form against the other fails on the prefix.
QString command(const QString &sound)
{
    return QStringLiteral("Play c:\\tamildir\\%1.wav").arg(sound);
}
QString play(const QString &sound)
{
    return QStringLiteral("play: ") + command(sound);
}
QString message(const QString &text)
{
    return QStringLiteral("message: ") + text;
}

// The answer sounds: a right label logs cabash and a wrong one logs mcitest. Neither replaces
// lastPlayCommand, which keeps the letter's own command, so "again" after an answer still repeats
// the letter.
const QString right = play(QStringLiteral("cabash"));
const QString wrong = play(QStringLiteral("mcitest"));
const QString findTheLetter = message(QStringLiteral("Find the letter please"));

using Letter = LetterInOrder;

// Position matters here: the entry at index 0 is the letter the first "say" plays, index 1 the
// second, and so on. The reference is held by callers across a whole test.
const QList<Letter> &orderOf(Test test)
{
    return test == Test::Vowels ? vowelOrder() : consonantOrder();
}

// What a vowel label says when clicked with no letter pending.
const QMap<QString, QString> teasing = {
    {"Label2", "Naaa! Move on kid!"},
    {"Label3", "You are kidding!, Aren't you?"},
    {"Label4", "Nop! No way!"},
    {"Label5", "I am sure you forgot where you are? Right! Click for another letter, please!"},
    {"Label6", "Please be nice with me! Do you think I will give you another point by doing "
               "this. "},
    {"Label7", "I know a kid who would do exactly like you do now! This kid's parents gave this "
               "kid a time out for doing like this! Do you want a time out too?"},
    {"Label8", "Time is too short! Keep moving. Don't play!"},
    {"Label9", "Na! Na! Naaaa! Na! Na! Naaa! You remember this?"},
    {"Label10", "Aren't you done with it?"},
    {"Label11", "I really want to be nice with you!"},
    {"Label12", "Do you know how hard had I to think in order to predict this mischive behavior "
                "of yours?"},
    {"Label13", "It is true that I write program with too many bugs.  But not this time though!"},
};

// The vowel window has its own text for each label, the consonant window one text for all. A vowel
// label without an entry in the table gives an empty text, because value() returns a default for
// an absent key.
QString notPending(Test test, const QString &label)
{
    return message(test == Test::Vowels ? teasing.value(label)
                                        : QStringLiteral("I am sorry! It is invalid!"));
}

QString closingMessage(Test test)
{
    return message(
        test == Test::Vowels
            ? QStringLiteral("If your score is not 12, I like you to do this test again!")
            : QStringLiteral("You made it. If you want, you can play again, otherwise "
                             "press quit."));
}

// A window's designed size, grown only as far as its controls reach: the larger
// letters take more room than the row was designed with.
QSize grownFor(const QWidget *window, QSize designed)
{
    // right() and bottom() name the last pixel inside a rectangle, hence the + 1: a control at 100
    // and 50 wide has right() 149 and needs a window 150 wide. Only direct children count, since a
    // deeper child's geometry is relative to its own parent. expandedTo() never shrinks, so the
    // designed size is the lower limit.
    for (const QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        designed = designed.expandedTo(
            QSize(control->geometry().right() + 1, control->geometry().bottom() + 1));
    return designed;
}

// The rows of a label's rendering that hold ink: pixels at least half way from the
// background colour to the text colour.
std::pair<int, int> inkRows(QLabel *label)
{
    const QImage image = label->grab().toImage();
    const QColor ground = label->palette().color(QPalette::Window);
    const QColor ink = label->palette().color(QPalette::WindowText);
    // Distance is the sum of the three channel differences. In the vowel window the background (0,
    // 192, 192) and text (192, 0, 0) are 576 apart, so a blended edge pixel counts as ink from 288
    // on; in the consonant window the distance is 448 and the limit 224.
    const auto apart = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    // Both stay -1 when no pixel qualifies, which the caller must test before using them.
    // Otherwise they are the first and last inked rows, both inclusive.
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (2 * apart(image.pixelColor(x, y), ground) >= apart(ink, ground)) {
                if (top < 0)
                    top = y;
                bottom = y;
                // One inked pixel settles the row, so the rest of it is skipped.
                break;
            }
    return {top, bottom};
}

// A learner at one of the test windows, working it through the main menu, its
// buttons and its letter labels.
class Learner
{
public:
    // Opens the window at once through the menu, so a CourseFixture must already exist, and
    // anything that has to happen before the window loads cannot use a Learner.
    explicit Learner(Test test) : test(test) { open(); }

    QWidget *window() const
    {
        // Looked up afresh on each call, because "close" followed by "open" can leave a different
        // window. The result is null after "close", which scoreShown() relies on. The cast gives
        // the two branches a common type, as Form5 and Form6 pointers do not convert to each
        // other.
        return test == Test::Vowels ? static_cast<QWidget *>(Windows::existing<Form5>())
                                    : Windows::existing<Form6>();
    }
    // The score box has a different object name in each window. This, like button(), label() and
    // state(), dereferences the window and so may be called only while it exists.
    QLineEdit *scoreBox() const
    {
        return window()->findChild<QLineEdit *>(test == Test::Vowels ? "Text13" : "Text1");
    }
    QPushButton *button(const char *name) const { return window()->findChild<QPushButton *>(name); }
    ClickableLabel *label(const QString &name) const
    {
        return window()->findChild<ClickableLabel *>(name);
    }
    LetterTest::State state() const
    {
        return test == Test::Vowels ? Windows::existing<Form5>()->state()
                                    : Windows::existing<Form6>()->state();
    }

    // Goes through the menu entry, as a learner would, both for the first opening and for an
    // "open" event after "quit" or "close".
    void open()
    {
        miradole *menu = Course::show<miradole>();
        CourseFixture::choose(test == Test::Vowels ? menu->tes : menu->ctest);
    }

    // "say", "again", "quit", "open", "close" (from the title bar) or a label's name.
    void act(const QString &event)
    {
        if (event == "say")
            CourseFixture::click(button("Command1"));
        else if (event == "again")
            CourseFixture::click(button("Command2"));
        else if (event == "quit")
            CourseFixture::click(button("Command3"));
        else if (event == "open")
            open();
        else if (event == "close") {
            window()->close();
            // The score is read right after the event, and by then the window has to be gone for
            // "(closed)" to be shown.
            CourseFixture::settle();
        } else
            CourseFixture::click(label(event));
    }

    // Tells a window that no longer exists, "(closed)", from one that exists with an empty box,
    // "". After "quit" the window is merely hidden, so the box can still be read.
    QString scoreShown() const
    {
        return window() ? scoreBox()->text() : QStringLiteral("(closed)");
    }

private:
    Test test;
};

// Zero times gives an empty list, which lets a run without mistakes share the code of a run with
// some.
QStringList repeated(const QStringList &list, int times)
{
    QStringList all;
    for (int i = 0; i < times; ++i)
        all << list;
    return all;
}

} // namespace

// Each private slot is run as a test by the Qt test runner, except the _data slots, which fill the
// table for the slot they are named after. No window or score is kept in members, so the tests do
// not depend on their order.
class LetterTestsTest : public QObject
{
    Q_OBJECT

private slots:
    void vowelTestWindow();
    void consonantTestWindow();
    void letterLabels_data();
    void letterLabels();
    void stateTable_data();
    void stateTable();
    void notPendingMessages_data();
    void notPendingMessages();
    void fullRunEndsAndStartsOver_data();
    void fullRunEndsAndStartsOver();
    void quitReturnsToTheMenuWithoutReloading_data();
    void quitReturnsToTheMenuWithoutReloading();
    void keyboardWorksTheButtons_data();
    void keyboardWorksTheButtons();
    void scoreStopsAtItsLowestInsteadOfWrapping();
    void missingIconStopsTheLoad_data();
    void missingIconStopsTheLoad();
};

void LetterTestsTest::vowelTestWindow()
{
    CourseFixture course;
    Form5 *window = Course::show<Form5>();
    QCOMPARE(window->windowTitle(),
             QStringLiteral(
                 "Recognition of Tamil vowels - Click \"Say the letter\"  and press the letter"));
    QCOMPARE(window->palette().color(QPalette::Window), QColor(0, 192, 192));
    QVERIFY(!window->windowIcon().isNull());

    QCOMPARE(window->Label1->text(), QStringLiteral("Youre score out of 12"));
    QCOMPARE(window->Label1->palette().color(QPalette::Window), QColor(192, 0, 0));
    // Geometry is stated in twips as left, top, width and height, and converted by the same helper
    // for each control.
    QCOMPARE(window->Label1->geometry(), Twips::rect(6000, 0, 2055, 255));
    // The box starts out empty, not at "0"; a number appears with the first counted answer.
    QCOMPARE(window->scoreBox->text(), QString());
    QCOMPARE(window->scoreBox->palette().color(QPalette::Base), QColor(192, 255, 255));
    QCOMPARE(window->scoreBox->geometry(), Twips::rect(6600, 240, 1455, 495));
    QCOMPARE(window->Command1->text(), QStringLiteral("Say the letter"));
    QCOMPARE(window->Command1->palette().color(QPalette::Button), QColor(192, 0, 0));
    QCOMPARE(window->Command1->geometry(), Twips::rect(120, 1080, 1935, 735));
    QCOMPARE(window->Command2->text(), QStringLiteral("Say it again please!"));
    QCOMPARE(window->Command2->palette().color(QPalette::Button), QColor(192, 0, 192));
    QCOMPARE(window->Command2->geometry(), Twips::rect(2280, 1080, 2055, 735));
    QCOMPARE(window->Command3->text(), QStringLiteral("Quit"));
    QCOMPARE(window->Command3->geometry(), Twips::rect(6960, 1200, 975, 495));

    // The label and score box already reach the designed width, 6000 + 2055 = 6600 + 1455 = 8055
    // twips, and the letters are designed to end at 7200 + 615 = 7815. A wider window is therefore
    // accepted only when a control really extends past its design.
    QCOMPARE(window->size(), grownFor(window, QSize(Twips::toPixels(8055), Twips::toPixels(3285))));
    QVERIFY(isCentred(window));
}

void LetterTestsTest::consonantTestWindow()
{
    CourseFixture course;
    Form6 *window = Course::show<Form6>();
    QCOMPARE(
        window->windowTitle(),
        QStringLiteral("Press the button \"Say the letter\" and press the corresponding letter!"));
    QCOMPARE(window->palette().color(QPalette::Window), QColor(128, 128, 0));
    QVERIFY(!window->windowIcon().isNull());

    QCOMPARE(window->Command1->text(), QStringLiteral("Say the letter."));
    QCOMPARE(window->Command1->geometry(), Twips::rect(360, 960, 2055, 735));
    QCOMPARE(window->Command2->text(), QStringLiteral("Say it again please!"));
    QCOMPARE(window->Command2->geometry(), Twips::rect(2640, 960, 2055, 735));
    QCOMPARE(window->Label1->text(), QStringLiteral("Youre score out of 22"));
    QCOMPARE(window->Label1->palette().color(QPalette::Window), QColor(192, 0, 0));
    QCOMPARE(window->Label1->geometry(), Twips::rect(5160, 600, 2055, 255));
    QCOMPARE(window->scoreBox->text(), QString());
    QCOMPARE(window->scoreBox->palette().color(QPalette::Base), QColor(0, 192, 192));
    QCOMPARE(window->scoreBox->geometry(), Twips::rect(5160, 1080, 2175, 495));
    QCOMPARE(window->Command3->text(), QStringLiteral("Quit"));
    QCOMPARE(window->Command3->geometry(), Twips::rect(7800, 1200, 855, 375));

    // Here the rightmost designed control is a letter label, ending at 8400 + 375 = 8775 of 8910
    // twips, so letters that grow can push the expected width up.
    QCOMPARE(window->size(), grownFor(window, QSize(Twips::toPixels(8910), Twips::toPixels(4215))));
    QVERIFY(isCentred(window));
}

void LetterTestsTest::letterLabels_data()
{
    QTest::addColumn<Test>("test");
    QTest::addColumn<QString>("label");
    // The letter is given as font code bytes in hex and turned into Unicode only in the test, so
    // the row states which glyph codes the label stands for. One label, Label13 of the vowels,
    // takes two codes.
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<QRect>("designed"); // twips

    // The vowels sit in one row, so top (2400) and height (375) are constants in the loop below
    // and only left and width vary.
    const struct
    {
        const char *label;
        const char *codes;
        int left;
        int width;
    } vowels[] = {
        {"Label2", "c7", 0, 375},     {"Label3", "c8", 720, 495},   {"Label4", "c9", 1560, 255},
        {"Label5", "ca", 2160, 255},  {"Label6", "cb", 2760, 375},  {"Label7", "cc", 3360, 495},
        {"Label8", "cd", 4200, 255},  {"Label9", "ce", 4800, 375},  {"Label10", "cf", 5400, 375},
        {"Label11", "d0", 6000, 255}, {"Label12", "d1", 6600, 255}, {"Label13", "d1 c4", 7200, 615},
    };
    for (const auto &row : vowels) {
        // Values must be streamed in the order and with the types of the columns above. The plain
        // C string is the exception: the test library stores it as the QString that the column
        // asks for.
        QTest::addRow("vowels %s", row.label)
            << Test::Vowels << row.label << Tamil::codes(row.codes)
            << QRect(row.left, 2400, row.width, 375);
    }

    // The consonants fill two rows, at 2640 and 3480 twips, and two labels are 495 high instead of
    // 375, so each entry carries its full rectangle.
    const struct
    {
        const char *label;
        const char *codes;
        int left;
        int top;
        int width;
        int height;
    } consonants[] = {
        {"Label2", "b4", 120, 2640, 255, 375},   {"Label3", "b5", 600, 2640, 255, 375},
        {"Label4", "b6", 1080, 2640, 255, 375},  {"Label5", "b8", 1440, 2640, 375, 375},
        {"Label6", "b9", 2040, 2640, 255, 375},  {"Label7", "ba", 2400, 2640, 495, 375},
        {"Label8", "bb", 3000, 2640, 255, 375},  {"Label9", "bc", 3480, 2640, 255, 375},
        {"Label10", "bd", 3840, 2640, 375, 375}, {"Label11", "be", 4440, 2640, 255, 375},
        {"Label12", "bf", 4920, 2640, 375, 375}, {"Label13", "c0", 5400, 2640, 255, 375},
        {"Label14", "c1", 5880, 2640, 375, 375}, {"Label15", "c2", 6360, 2640, 375, 375},
        {"Label16", "c3", 6960, 2640, 255, 495}, {"Label17", "c4", 7440, 2640, 375, 495},
        {"Label18", "c5", 7920, 2640, 375, 375}, {"Label19", "c6", 8400, 2640, 375, 375},
        {"Label20", "f6", 120, 3480, 375, 375},  {"Label21", "f8", 840, 3480, 375, 375},
        {"Label22", "f7", 1440, 3480, 255, 375}, {"Label23", "f9", 1920, 3480, 375, 375},
    };
    for (const auto &row : consonants) {
        QTest::addRow("consonants %s", row.label)
            << Test::Consonants << row.label << Tamil::codes(row.codes)
            << QRect(row.left, row.top, row.width, row.height);
    }
}

void LetterTestsTest::letterLabels()
{
    QFETCH(Test, test);
    QFETCH(QString, label);
    QFETCH(QByteArray, codes);
    QFETCH(QRect, designed);
    CourseFixture course;
    Learner learner(test);
    QWidget *window = learner.window();
    ClickableLabel *letter = learner.label(label);
    QVERIFY(letter);

    QCOMPARE(letter->text(), Tamil::toUnicode(codes));
    QCOMPARE(letter->font(), Fonts::tamilLetters(18, test == Test::Vowels));
    QCOMPARE(letter->palette().color(QPalette::WindowText),
             test == Test::Vowels ? QColor(192, 0, 0) : QColor(0, 0, 192));
    // The label shares the window's background, so inkRows(), which measures against the label's
    // own palette, sees the same contrast as the learner.
    QCOMPARE(letter->palette().color(QPalette::Window), window->palette().color(QPalette::Window));
    // Keeps the letters out of the Tab order, which keyboardWorksTheButtons() expects to consist
    // of the score box and the three buttons.
    QCOMPARE(letter->focusPolicy(), Qt::NoFocus);

    // Legible: the letter's main body, the ink above the baseline, is at least 16
    // pixels tall, and the label draws the letter whole, as tall as its ink is in the
    // label's font: the measure holds for what the learner sees, and nothing of the
    // letter is cut off.
    const QRectF ink = QFontMetricsF(letter->font()).tightBoundingRect(letter->text());
    // The rectangle is relative to the baseline with y growing downwards, so ink above it has a
    // negative top: a top of -17 is a body of 17 pixels. Parts below the baseline do not help a
    // letter pass.
    QVERIFY2(-ink.top() >= Fonts::letterBodyPixels,
             qPrintable(QStringLiteral("main body %1 pixels").arg(-ink.top())));
    // inkRows() counts image pixels while the font measure is in logical pixels. At a ratio of 2
    // the image would have twice the rows and the comparison below would mean nothing.
    QVERIFY(letter->grab().devicePixelRatio() == 1);
    const auto [top, bottom] = inkRows(letter);
    QVERIFY2(top >= 0, "no letter drawn");
    // Both rows are inclusive, so ink from row 3 to row 20 is 18 rows tall. One pixel of
    // difference is allowed, since the font's height may be fractional while rows are whole.
    QVERIFY2(qAbs(bottom - top + 1 - ink.height()) <= 1,
             qPrintable(QStringLiteral("drawn %1 pixels tall, %2 in its font")
                            .arg(bottom - top + 1)
                            .arg(ink.height())));

    // In its designed row, where designed or moved right by the letters before it,
    // at least its designed size, and big enough for its letter; where it grew it
    // still stays clear of the other controls and inside the window.
    const QRect box = letter->geometry();
    const QRect place =
        Twips::rect(designed.left(), designed.top(), designed.width(), designed.height());
    // Vertical position is fixed, while the left edge may move right but never left of its design.
    QCOMPARE(box.top(), place.top());
    QVERIFY(box.left() >= place.left());
    // A size is unchanged by expandedTo() only if it is at least as large in both directions. A 30
    // x 25 box against 25 x 30 would expand to 30 x 30 and fail. The next line applies the same
    // test to the space the letter needs.
    QCOMPARE(box.size().expandedTo(place.size()), box.size());
    QCOMPARE(box.size().expandedTo(letter->sizeHint()), box.size());
    QVERIFY(window->rect().contains(box));
    for (QWidget *other : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other != letter)
            QVERIFY2(!other->geometry().intersects(box), qPrintable(other->objectName()));
    }
}

// A row gives the events, the log they must leave, the score box after each event and the final
// state. The state reads: letter pending, next step, score, last play command. The log can be
// shorter than the event list, as "quit", "open" and "close" log nothing, but scoreShown needs one
// entry per event.
void LetterTestsTest::stateTable_data()
{
    QTest::addColumn<Test>("test");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("scoreShown"); // after each event
    QTest::addColumn<LetterTest::State>("state");

    for (Test test : {Test::Vowels, Test::Consonants}) {
        const char *name = test == Test::Vowels ? "vowels" : "consonants";
        const Letter first = orderOf(test).at(0);
        const Letter second = orderOf(test).at(1);
        // Taken from the sixth to eighth positions, so that they are wrong answers to the first
        // letter and do not coincide with the second one, which some rows play.
        const QString other1 = orderOf(test).at(5).label;
        const QString other2 = orderOf(test).at(6).label;
        const QString other3 = orderOf(test).at(7).label;
        const auto playedLast = [](const Letter &letter) { return command(letter.sound); };

        QTest::addRow("%s: a letter before any was played", name)
            << test << QStringList{other1} << QStringList{notPending(test, other1)}
            << QStringList{""} << LetterTest::State{0, 1, 0, ""};
        // With no letter played yet the last command is empty, so the log gets the prefix with
        // nothing after it.
        QTest::addRow("%s: say it again before any letter", name)
            << test << QStringList{"again"} << QStringList{"play: "} << QStringList{""}
            << LetterTest::State{0, 1, 0, ""};
        // The second "say" does not move on: the reminder comes instead of a sound, and the next
        // step stays at 2.
        QTest::addRow("%s: say the letter twice", name)
            << test << QStringList{"say", "say"} << QStringList{play(first.sound), findTheLetter}
            << QStringList{"", ""} << LetterTest::State{1, 2, 0, playedLast(first)};
        // A wrong answer costs a point and leaves the letter pending, so the learner can go on
        // trying: 0, -1, -2, -3, then the right one brings it back to -2.
        QTest::addRow("%s: three wrong, then right", name)
            << test << QStringList{"say", other1, other2, other3, first.label}
            << QStringList{play(first.sound), wrong, wrong, wrong, right}
            << QStringList{"", "-1", "-2", "-3", "-2"}
            << LetterTest::State{0, 2, -2, playedLast(first)};
        // The first right answer clears the pending flag, so the second click gets the message and
        // cannot earn another point.
        QTest::addRow("%s: the same label again after the right answer", name)
            << test << QStringList{"say", first.label, first.label}
            << QStringList{play(first.sound), right, notPending(test, first.label)}
            << QStringList{"", "1", "1"} << LetterTest::State{0, 2, 1, playedLast(first)};
        QTest::addRow("%s: the next letter's label is wrong", name)
            << test << QStringList{"say", second.label, first.label}
            << QStringList{play(first.sound), wrong, right} << QStringList{"", "-1", "0"}
            << LetterTest::State{0, 2, 0, playedLast(first)};
        // The refused "say" changes neither score nor step. The step reaches 3 only because the
        // second letter is played after the first is answered, and the score runs -1, 0, 1.
        QTest::addRow("%s: say the letter waits for the right answer", name)
            << test << QStringList{"say", other1, "say", first.label, "say", second.label}
            << QStringList{play(first.sound),  wrong, findTheLetter, right,
                           play(second.sound), right}
            << QStringList{"", "-1", "-1", "0", "0", "1"}
            << LetterTest::State{0, 3, 1, playedLast(second)};
        // Repeating changes neither the pending flag nor the score, and still works after the
        // answer because the last command is kept.
        QTest::addRow("%s: say it again repeats the pending, then the answered letter", name)
            << test << QStringList{"say", "again", first.label, "again", "again"}
            << QStringList{play(first.sound), play(first.sound), right, play(first.sound),
                           play(first.sound)}
            << QStringList{"", "", "1", "1", "1"} << LetterTest::State{0, 2, 1, playedLast(first)};
        // Quitting clears the pending flag, step and score but keeps the last command. So "again"
        // still plays the letter after reopening, and "say" plays the first letter anew instead of
        // giving the reminder; the right answer then counts from 0 to 1.
        QTest::addRow("%s: quit while pending, then reopen", name)
            << test << QStringList{"say", other1, "quit", "open", "again", "say", first.label}
            << QStringList{play(first.sound), wrong, play(first.sound), play(first.sound), right}
            << QStringList{"", "-1", "", "", "", "", "1"}
            << LetterTest::State{0, 2, 1, playedLast(first)};
        QTest::addRow("%s: quit after an answer starts over, nothing pending", name)
            << test << QStringList{"say", first.label, "say", "quit", "open", second.label}
            << QStringList{play(first.sound), right, play(second.sound),
                           notPending(test, second.label)}
            << QStringList{"", "1", "1", "", "", ""}
            << LetterTest::State{0, 1, 0, playedLast(second)};
        // Closing discards the last command too, unlike "quit", so "again" logs an empty command
        // here.
        QTest::addRow("%s: closed from the title bar, it loads anew", name)
            << test << QStringList{"say", first.label, "close", "open", "again"}
            << QStringList{play(first.sound), right, "play: "}
            << QStringList{"", "1", "(closed)", "", ""} << LetterTest::State{0, 1, 0, ""};
    }
}

void LetterTestsTest::stateTable()
{
    QFETCH(Test, test);
    QFETCH(QStringList, events);
    QFETCH(QStringList, log);
    QFETCH(QStringList, scoreShown);
    QFETCH(LetterTest::State, state);
    CourseFixture course;
    Learner learner(test);

    QStringList shown;
    for (const QString &event : events) {
        // The box is read after every event, not just at the end, so a score that goes wrong and
        // recovers is still caught.
        learner.act(event);
        shown << learner.scoreShown();
    }
    QCOMPARE(course.recorder.log, log);
    QCOMPARE(shown, scoreShown);
    QCOMPARE(learner.state(), state);
}

void LetterTestsTest::notPendingMessages_data()
{
    QTest::addColumn<Test>("test");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    for (auto [label, text] : teasing.asKeyValueRange())
        QTest::addRow("vowels %s", qPrintable(label)) << Test::Vowels << label << text;
    for (const Letter &letter : consonantOrder()) {
        QTest::addRow("consonants %s", qPrintable(letter.label))
            << Test::Consonants << letter.label << QStringLiteral("I am sorry! It is invalid!");
    }
}

void LetterTestsTest::notPendingMessages()
{
    QFETCH(Test, test);
    QFETCH(QString, label);
    QFETCH(QString, text);
    CourseFixture course;
    Learner learner(test);
    learner.act(label);
    // The second click must give the same message again, showing that the first changed nothing.
    learner.act(label);
    QCOMPARE(course.recorder.log, QStringList(2, message(text)));
    QCOMPARE(learner.scoreShown(), QString());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(learner.state(), (LetterTest::State{0, 1, 0, ""}));
}

void LetterTestsTest::fullRunEndsAndStartsOver_data()
{
    QTest::addColumn<Test>("test");
    QTest::addColumn<int>("wrongClicks"); // on the way, at the first letter
    // The windows differ at the end: the vowel box is emptied, while the consonant box keeps the
    // final score, 22 letters less the mistakes, so 20 after two.
    QTest::addColumn<QString>("shownAfterTheEnd");
    QTest::newRow("vowels, no mistake") << Test::Vowels << 0 << "";
    QTest::newRow("vowels, two mistakes") << Test::Vowels << 2 << "";
    QTest::newRow("consonants, no mistake") << Test::Consonants << 0 << "22";
    QTest::newRow("consonants, two mistakes") << Test::Consonants << 2 << "20";
}

void LetterTestsTest::fullRunEndsAndStartsOver()
{
    QFETCH(Test, test);
    QFETCH(int, wrongClicks);
    QFETCH(QString, shownAfterTheEnd);
    CourseFixture course;
    Learner learner(test);
    const QList<Letter> &order = orderOf(test);
    const int last = int(order.size());

    QString shownUnderTheMessage;
    // Runs while the closing message is up, the one moment when the vowel window's final score can
    // be read before the box is emptied. A failing QVERIFY here leaves only the lambda; the
    // failure is still recorded and the test runs on.
    course.recorder.onMessage = [&](const QString &) {
        shownUnderTheMessage = learner.scoreShown();
        QVERIFY(learner.window()->isVisible());
    };

    QStringList expectedLog;
    for (int k = 1; k <= last; ++k) {
        const Letter &letter = order.at(k - 1);
        learner.act("say");
        expectedLog << play(letter.sound);
        if (k == 1) {
            for (int i = 0; i < wrongClicks; ++i)
                learner.act(order.at(k).label);
            expectedLog << repeated({wrong}, wrongClicks);
        }
        learner.act(letter.label);
        expectedLog << right;
        // The last answer is left out, because it ends the run and resets the state; it is checked
        // after the loop.
        if (k < last) {
            QCOMPARE(learner.scoreShown(), QString::number(k - wrongClicks));
            // After the fifth letter with two mistakes, for instance, the next step is 6 and the
            // score 3. The casts are needed because a braced initialiser rejects narrowing from a
            // non-constant int.
            QCOMPARE(learner.state(), (LetterTest::State{0, qint16(k + 1), qint16(k - wrongClicks),
                                                         command(letter.sound)}));
        }
    }
    expectedLog << closingMessage(test);
    QCOMPARE(course.recorder.log, expectedLog);
    // The final score must still be visible under the message: 12 - 2 = 10 for the vowels with two
    // mistakes, even though the box is empty afterwards.
    QCOMPARE(shownUnderTheMessage, QString::number(last - wrongClicks));
    QCOMPARE(learner.scoreShown(), shownAfterTheEnd);
    // Step and score are back at their start, but the last command still names the final letter.
    QCOMPARE(learner.state(), (LetterTest::State{0, 1, 0, command(order.last().sound)}));

    // The next run starts at the first letter, and its score from 0.
    course.recorder.clear();
    learner.act("say");
    // Playing a letter does not refresh the box, so the consonant window still shows the old score
    // until the first answer. That answer shows "1", not the old score plus one, because the count
    // was already reset.
    QCOMPARE(learner.scoreShown(), shownAfterTheEnd);
    learner.act(order.first().label);
    QCOMPARE(course.recorder.log, (QStringList{play(order.first().sound), right}));
    QCOMPARE(learner.scoreShown(), QStringLiteral("1"));
}

void LetterTestsTest::quitReturnsToTheMenuWithoutReloading_data()
{
    QTest::addColumn<Test>("test");
    QTest::newRow("vowels") << Test::Vowels;
    QTest::newRow("consonants") << Test::Consonants;
}

void LetterTestsTest::quitReturnsToTheMenuWithoutReloading()
{
    QFETCH(Test, test);
    CourseFixture course;
    Learner learner(test);
    QWidget *window = learner.window();
    miradole *menu = Windows::existing<miradole>();
    // Hidden beforehand so that its being visible after "quit" can only come from quitting.
    menu->hide();

    learner.act("say");
    learner.act("quit");
    QVERIFY(!window->isVisible());
    QVERIFY(menu->isVisible());

    // A new load would set the icon again.
    window->setWindowIcon(QIcon());
    learner.act("open");
    // The same object must come back, and the icon cleared above must still be missing: opening
    // again shows the hidden window without running its load.
    QCOMPARE(learner.window(), window);
    QVERIFY(window->isVisible());
    QVERIFY(window->windowIcon().isNull());
}

void LetterTestsTest::keyboardWorksTheButtons_data()
{
    QTest::addColumn<Test>("test");
    // The first name is the initial focus and is repeated at the end, so each row also proves that
    // Tab wraps round. In the consonant window the score box comes between the second and third
    // buttons.
    QTest::addColumn<QStringList>("focusOrder"); // from the window's first focus, by Tab
    QTest::newRow("vowels") << Test::Vowels
                            << QStringList{"Text13", "Command1", "Command2", "Command3", "Text13"};
    QTest::newRow("consonants") << Test::Consonants
                                << QStringList{"Command1", "Command2", "Text1", "Command3",
                                               "Command1"};
}

void LetterTestsTest::keyboardWorksTheButtons()
{
    QFETCH(Test, test);
    QFETCH(QStringList, focusOrder);
    CourseFixture course;
    Learner learner(test);
    QWidget *window = learner.window();

    QStringList focus{window->focusWidget()->objectName()};
    for (int i = 1; i < focusOrder.size(); ++i) {
        // The key goes to whichever widget has the focus at that moment, since sending it to a
        // fixed widget would not follow the chain.
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        focus << window->focusWidget()->objectName();
    }
    QCOMPARE(focus, focusOrder);

    const Letter first = orderOf(test).first();
    // The keys are sent straight to the buttons, wherever the focus is, and cover Space, Return
    // and Enter. The letter stays pending after the first, so Return on the same button brings the
    // reminder, and Enter on the second repeats the sound.
    QTest::keyClick(learner.button("Command1"), Qt::Key_Space);
    QTest::keyClick(learner.button("Command1"), Qt::Key_Return);
    QTest::keyClick(learner.button("Command2"), Qt::Key_Enter);
    QCOMPARE(course.recorder.log,
             (QStringList{play(first.sound), findTheLetter, play(first.sound)}));
    QTest::keyClick(learner.button("Command3"), Qt::Key_Space);
    QVERIFY(!window->isVisible());
}

void LetterTestsTest::scoreStopsAtItsLowestInsteadOfWrapping()
{
    CourseFixture course;
    Learner learner(Test::Vowels);
    learner.act("say");
    ClickableLabel *wrongLabel = learner.label("Label2");
    // The score is a qint16, whose lowest value is -32768, so this many wrong answers from 0 land
    // exactly on the limit. The next click below must leave it there; wrapping would show 32767.
    for (int i = 0; i < 32768; ++i)
        CourseFixture::click(wrongLabel);
    QCOMPARE(learner.scoreShown(), QStringLiteral("-32768"));
    CourseFixture::click(wrongLabel);
    QCOMPARE(learner.scoreShown(), QStringLiteral("-32768"));
    // The extra click is still treated as a wrong answer and plays its sound, even though the
    // score cannot fall further.
    QCOMPARE(course.recorder.soundCommands.last(), command("mcitest"));
    // The right label for the first vowel. The score rises by one from the limit, to -32767, which
    // shows that no hidden count had gone on below it.
    learner.act("Label10");
    QCOMPARE(learner.scoreShown(), QStringLiteral("-32767"));
    QCOMPARE(learner.state(), (LetterTest::State{0, 2, -32767, command("ai")}));
}

void LetterTestsTest::missingIconStopsTheLoad_data()
{
    // Called as a plain function, it adds its column and two rows to the current test's table, so
    // both tests cover the same windows.
    quitReturnsToTheMenuWithoutReloading_data();
}

void LetterTestsTest::missingIconStopsTheLoad()
{
    QFETCH(Test, test);
    CourseFixture course;
    miradole *menu = Course::show<miradole>();
    // The menu is already loaded when the file goes, so the error can only come from opening the
    // test window. That is why a Learner, which opens the window on construction, is not used
    // here.
    course.removeContentFile(QStringLiteral("tamil.ico"));
    CourseFixture::choose(test == Test::Vowels ? menu->tes : menu->ctest);
    QCOMPARE(course.recorder.fatalErrors, QStringList{"c:\\tamildir\\tamil.ico"});
    // The exit is recorded instead of ending the test process. An absent value, meaning that no
    // exit was asked for, would fail the comparison as well.
    QCOMPARE(course.recorder.exitStatus, std::optional<int>(EXIT_FAILURE));
}

// Supplies main() with the application object that widgets need. The class with Q_OBJECT is
// defined in this source file, so its generated meta-object code has to be included after it.
QTEST_MAIN(LetterTestsTest)
#include "tst_lettertests.moc"
