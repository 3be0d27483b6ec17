// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The vowel and consonant charts, driven as a learner uses them.
#include "beginning/consonan.h"
#include "beginning/vowels.h"
#include "course/course.h"
#include "course/miradole.h"
#include "data/tamilcodec.h"
#include "shell/fonts.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Selects which chart a data row exercises: openChart maps Vowels to the menu's sayvowel item and
// Form3, Consonants to consonant and Form4. Both forms come back as LetterChart, so one test body
// serves both charts.
enum class Chart { Vowels, Consonants };

// Opens a chart from the main menu, as the learner does.
LetterChart *openChart(Chart chart)
{
    // Showing the menu comes first because both branches need its items. The chart is looked up
    // only after its item has been chosen, as that choice is what opens it.
    miradole *menu = Course::show<miradole>();
    if (chart == Chart::Vowels) {
        CourseFixture::choose(menu->sayvowel);
        return Windows::existing<Form3>();
    }
    CourseFixture::choose(menu->consonant);
    return Windows::existing<Form4>();
}

// Shared by the tests whose expectations differ by no more than the chart itself; each of them
// runs once per row, so twice.
void addChartRows()
{
    // Qt Test needs the column before any row is streamed into it, and the name must match the
    // variable in QFETCH(Chart, chart).
    QTest::addColumn<Chart>("chart");
    QTest::newRow("vowels") << Chart::Vowels;
    QTest::newRow("consonants") << Chart::Consonants;
}

} // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. Each run builds its own CourseFixture before opening any window, so counts and
// logs start afresh for every row.
class ChartsTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheChart_data();
    void showsTheChart();
    void chartCannotBeChanged_data() { addChartRows(); }
    void chartCannotBeChanged();
    void chartCopiesAsUnicodeTamil_data() { addChartRows(); }
    void chartCopiesAsUnicodeTamil();
    void sayItPlaysEveryPress_data();
    void sayItPlaysEveryPress();
    void keyboardReachesTheButtons_data() { addChartRows(); }
    void keyboardReachesTheButtons();
    void quitHidesAndOnlyTheConsonantChartShowsTheMenu_data();
    void quitHidesAndOnlyTheConsonantChartShowsTheMenu();
    void reopeningShowsTheSameWindowWithoutLoading_data() { addChartRows(); }
    void reopeningShowsTheSameWindowWithoutLoading();
    void loadGivesTheMenuTheIcon_data() { addChartRows(); }
    void loadGivesTheMenuTheIcon();
    void missingIconStopsTheLoad_data();
    void missingIconStopsTheLoad();
};

void ChartsTest::showsTheChart_data()
{
    QTest::addColumn<Chart>("chart");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QRect>("designedBox");
    // Top of both buttons when the box has not grown. The vowel box ends at 0 + 121 = 121, which
    // leaves a gap of 7 above buttons at 128; the consonant box ends at 8 + 169 = 177, a gap of 15
    // above 192.
    QTest::addColumn<int>("buttonTop");
    QTest::newRow("vowels") << Chart::Vowels << "Tamil Vowels"
                            << "அ ஆ இ ஈ உ ஊ எ ஏ ஐ ஒ ஓ ஔ" << QColor(192, 0, 0)
                            << QRect(0, 0, 417, 121) << 128;
    QTest::newRow("consonants") << Chart::Consonants << "Tamil Consonants"
                                << "க ங ச ஞ ட ண த ந ப ம ய ர ல வ ழ ள ற ன ஸ ஷ ஜ ஹ"
                                << QColor(0, 0, 192) << QRect(8, 8, 393, 169) << 192;
}

void ChartsTest::showsTheChart()
{
    QFETCH(Chart, chart);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QFETCH(QRect, designedBox);
    QFETCH(int, buttonTop);
    CourseFixture course;
    LetterChart *window = openChart(chart);

    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->Text1->toPlainText(), text);
    QCOMPARE(window->Text1->font(), Fonts::tamilLetters(24, true));
    // Legible: every letter's main body, its ink above the baseline, at least 16 pixels.
    for (const QString &letter : text.split(QLatin1Char(' '))) {
        // The rectangle is measured from the baseline with y growing downwards, so ink above it
        // has a negative top: a top of -18 means a body of 18 pixels. Ink below the baseline does
        // not count.
        const QRectF ink = QFontMetricsF(window->Text1->font()).tightBoundingRect(letter);
        QVERIFY2(-ink.top() >= Fonts::letterBodyPixels,
                 qPrintable(QStringLiteral("%1: main body %2 pixels").arg(letter).arg(-ink.top())));
    }
    QCOMPARE(window->Text1->palette().color(QPalette::Text), colour);
    // With both scroll bars off, text that overflowed would be out of reach without any sign of
    // it, which is why the end of the text is checked below.
    QCOMPARE(window->Text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(window->Text1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(window->Command1->text(), QStringLiteral("Say it!"));
    QCOMPARE(window->Command2->text(), QStringLiteral("Quit"));
    QVERIFY(!window->windowIcon().isNull());

    // The box keeps its designed place and width, and is at least as tall as designed;
    // it grows only as far as the Tamil face needs to show the whole chart, and the
    // buttons keep their distance below it.
    const QRect box = window->Text1->geometry();
    QCOMPARE(box.topLeft(), designedBox.topLeft());
    QCOMPARE(box.width(), designedBox.width());
    QVERIFY(box.height() >= designedBox.height());
    // Both buttons must move down by exactly this much. A vowel box 140 high gives 140 - 121 = 19,
    // so its buttons are expected at 128 + 19 = 147.
    const int growth = box.height() - designedBox.height();
    QCOMPARE(window->Command1->geometry(), QRect(8, buttonTop + growth, 185, 25));
    QCOMPARE(window->Command2->geometry(), QRect(232, buttonTop + growth, 153, 25));

    // The whole chart is in sight: the end of its last line lies inside the box.
    QTextCursor end(window->Text1->document());
    // This cursor is separate from the box's own, so moving it neither scrolls the box nor changes
    // its selection. cursorRect answers in viewport coordinates, hence the comparison with the
    // viewport's rectangle.
    end.movePosition(QTextCursor::End);
    QVERIFY(window->Text1->viewport()->rect().contains(window->Text1->cursorRect(end)));
    // Comparing the returned string, rather than testing whether it is empty, makes a failure
    // print what was returned.
    QCOMPARE(controlCutOff(window), QString());

    QVERIFY(isCentred(window));
}

void ChartsTest::chartCannotBeChanged()
{
    QFETCH(Chart, chart);
    CourseFixture course;
    LetterChart *window = openChart(chart);
    QPlainTextEdit *box = window->Text1;
    const QString chartText = box->toPlainText();
    // Filled beforehand so that both ways of pasting have something to insert; with an empty
    // clipboard they would leave the text alone in any case.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));

    QTest::keyClicks(box, QStringLiteral("abc"));
    QTest::keyClick(box, Qt::Key_Return);
    // Selecting everything first means that a Delete, Backspace or cut that got through would
    // empty the box, which the comparison cannot miss.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // Calls the slot directly, so a box that merely swallowed the key strokes would still fail.
    box->paste();
    QCOMPARE(box->toPlainText(), chartText);
    QVERIFY(course.recorder.log.isEmpty());
}

void ChartsTest::chartCopiesAsUnicodeTamil()
{
    QFETCH(Chart, chart);
    CourseFixture course;
    LetterChart *window = openChart(chart);
    QPlainTextEdit *box = window->Text1;
    // Clipboard contents outlast a single test, so text left by an earlier row could otherwise
    // pass for a successful copy.
    QApplication::clipboard()->clear();

    // The first letter, selected with the keyboard, then the whole chart.
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    // One step to the right selects one letter, and the first letter of either chart is a single
    // UTF-16 unit, which is why left(1) is the expected text.
    QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), box->toPlainText().left(1));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied, box->toPlainText());
    // The copied text must also convert back to the course's own codes. The expected value is an
    // optional, so a conversion that yields nothing fails as well.
    QCOMPARE(Tamil::fromUnicode(copied),
             std::optional(Tamil::codes(chart == Chart::Vowels
                                            ? "c7 20 c8 20 c9 20 ca 20 cb 20 cc 20 cd 20 ce 20 "
                                              "cf 20 d0 20 d1 20 d1 c4"
                                            : "b4 20 b5 20 b6 20 b8 20 b9 20 ba 20 bb 20 bc 20 "
                                              "bd 20 be 20 bf 20 c0 20 c1 20 c2 20 c3 20 c4 20 "
                                              "c5 20 c6 20 f6 20 f8 20 f7 20 f9")));
}

void ChartsTest::sayItPlaysEveryPress_data()
{
    QTest::addColumn<Chart>("chart");
    QTest::addColumn<QString>("command");
    QTest::newRow("vowels") << Chart::Vowels << "Play c:\\tamildir\\vowels.wav";
    QTest::newRow("consonants") << Chart::Consonants << "Play c:\\tamildir\\consonan.wav";
}

void ChartsTest::sayItPlaysEveryPress()
{
    QFETCH(Chart, chart);
    QFETCH(QString, command);
    CourseFixture course;
    LetterChart *window = openChart(chart);
    CourseFixture::click(window->Command1);
    CourseFixture::click(window->Command1);
    // The entire log is compared, so a press that was ignored, played twice or raised a message
    // would fail too.
    QCOMPARE(course.recorder.log, QStringList(2, "play: " + command));
    QCOMPARE(window->Text1->toPlainText().isEmpty(), false);
}

void ChartsTest::keyboardReachesTheButtons()
{
    QFETCH(Chart, chart);
    CourseFixture course;
    LetterChart *window = openChart(chart);
    // The window's own focusWidget() names its focus child even while the window is not the active
    // one, unlike QApplication::focusWidget().
    QCOMPARE(window->focusWidget(), window->Text1);

    // Tab leaves the chart for "Say it!", which Space and Enter press, then "Quit".
    QTest::keyClick(window->Text1, Qt::Key_Tab);
    // An editable plain text box takes Tab as a typed character by default, so this shows that the
    // chart lets the key through.
    QCOMPARE(window->focusWidget(), window->Command1);
    QTest::keyClick(window->Command1, Qt::Key_Space);
    QTest::keyClick(window->Command1, Qt::Key_Return);
    // One sound from Space and one from Return; a key that did nothing would leave the count at 1.
    QCOMPARE(course.recorder.soundCommands.size(), 2);
    QTest::keyClick(window->Command1, Qt::Key_Tab);
    QCOMPARE(window->focusWidget(), window->Command2);
    QTest::keyClick(window->Command2, Qt::Key_Return);
    QVERIFY(!window->isVisible());
}

void ChartsTest::quitHidesAndOnlyTheConsonantChartShowsTheMenu_data()
{
    QTest::addColumn<Chart>("chart");
    QTest::addColumn<bool>("menuShown");
    QTest::newRow("vowels") << Chart::Vowels << false;
    QTest::newRow("consonants") << Chart::Consonants << true;
}

void ChartsTest::quitHidesAndOnlyTheConsonantChartShowsTheMenu()
{
    QFETCH(Chart, chart);
    QFETCH(bool, menuShown);
    CourseFixture course;
    LetterChart *window = openChart(chart);
    // With the menu out of sight, whether Quit shows it is plain to see.
    miradole *menu = Windows::existing<miradole>();
    // Must follow openChart, which shows the menu itself.
    menu->hide();

    CourseFixture::click(window->Command2);
    QVERIFY(!window->isVisible());
    QCOMPARE(menu->isVisible(), menuShown);
    // The same object must still be there: the menu is shown again or left hidden, never replaced
    // by a new one.
    QCOMPARE(Windows::existing<miradole>(), menu);
    QVERIFY(course.recorder.log.isEmpty());
}

void ChartsTest::reopeningShowsTheSameWindowWithoutLoading()
{
    QFETCH(Chart, chart);
    CourseFixture course;
    LetterChart *window = openChart(chart);
    // Moves the chart off the centre, where showsTheChart finds it when first opened, so centring
    // it again on reopening would be noticed.
    window->move(window->pos() + QPoint(40, 30));
    CourseFixture::settle();
    // Read back after settling instead of being computed, since a window manager may adjust the
    // requested position.
    const QPoint movedTo = window->pos();
    const QString text = window->Text1->toPlainText();
    CourseFixture::click(window->Command2);

    // A new load would give the menu its icon again.
    miradole *menu = Windows::existing<miradole>();
    menu->setWindowIcon(QIcon());
    // The pointers can be compared because Quit only hides the chart, so the first window is still
    // alive.
    QCOMPARE(openChart(chart), window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->pos(), movedTo);
    QCOMPARE(window->Text1->toPlainText(), text);
    QVERIFY(menu->windowIcon().isNull());
}

void ChartsTest::loadGivesTheMenuTheIcon()
{
    QFETCH(Chart, chart);
    CourseFixture course;
    miradole *menu = Course::show<miradole>();
    // Cleared after the menu is shown and before the chart opens, so an icon found afterwards was
    // set by opening the chart. The reopening test relies on this effect to detect a second load.
    menu->setWindowIcon(QIcon());
    openChart(chart);
    QVERIFY(!menu->windowIcon().isNull());
}

void ChartsTest::missingIconStopsTheLoad_data()
{
    QTest::addColumn<Chart>("chart");
    QTest::addColumn<bool>("withMenu");
    QTest::newRow("vowels, from the menu") << Chart::Vowels << true;
    QTest::newRow("consonants, from the menu") << Chart::Consonants << true;
    QTest::newRow("vowels, no menu") << Chart::Vowels << false;
    QTest::newRow("consonants, no menu") << Chart::Consonants << false;
}

void ChartsTest::missingIconStopsTheLoad()
{
    QFETCH(Chart, chart);
    QFETCH(bool, withMenu);
    CourseFixture course;
    // The null pointer also serves as the flag further down that selects opening the form
    // directly, without a menu.
    miradole *menu = withMenu ? Course::show<miradole>() : nullptr;
    // Removed only once the menu is up, so in the rows with a menu it is opening the chart that
    // meets the missing file.
    course.removeContentFile(QStringLiteral("tamil.ico"));
    if (menu) {
        // Chooses the item directly instead of calling openChart, which would show the menu again
        // and then look up a window whose load has been stopped.
        CourseFixture::choose(chart == Chart::Vowels ? menu->sayvowel : menu->consonant);
    } else if (chart == Chart::Vowels) {
        Course::show<Form3>();
    } else {
        Course::show<Form4>();
    }
    QCOMPARE(course.recorder.fatalErrors.first(), QStringLiteral("c:\\tamildir\\tamil.ico"));
    // The status is recorded and the test process runs on. An optional is compared, so a load that
    // never asked to exit fails too.
    QCOMPARE(course.recorder.exitStatus, std::optional<int>(EXIT_FAILURE));
}

// Supplies main() with the application object that the widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(ChartsTest)
#include "tst_charts.moc"
