// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sentence builder, driven as a learner uses it: word buttons, typing, checking.
#include "course/course.h"
#include "course/miradole.h"
#include "data/tamilcodec.h"
#include "intermediate/mksent.h"
#include "shell/fonts.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Turns glyph codes written as hex pairs into the Unicode text that the boxes hold. The constants
// below call it before main() runs, so it must work without a QApplication.
QString tamil(const char *hexPairs)
{
    return Tamil::toUnicode(Tamil::codes(hexPairs));
}

const QString acceptedVerdict = tamil("d7 c0 d4 a3 bd 20 b6 c0 d5");
const QString rejectedVerdict = tamil("bb a4 e4 20 bb a4 e4");
// The only sound logged for a rejected sentence. It carries "play: ", while the words of an
// accepted one carry "wait: ", and the check test tells the two outcomes apart by this entry.
const QString wrongAnswer = QStringLiteral("play: Play c:\\tamildir\\mcitest.wav");

// The word buttons by the words they carry.
const QHash<QString, QString> buttonFor = {
    {"tamizh", "Command1"},   {"naan", "Command2"},     {"viittule", "Command3"},
    {"nallaa", "Command4"},   {"vanteen", "Command5"},  {"patippen", "Command6"},
    {"viittuku", "Command7"}, {"irukkeen", "Command8"},
};

// The log entry for a recording that is played to its end: "naan" gives "wait: " followed by the
// path of naan.wav.
QString waited(const QString &word)
{
    return QStringLiteral("wait: c:\\tamildir\\") + word + QStringLiteral(".wav");
}

// Goes through the menu and does not wait for exposure, because most tests act on the widgets
// directly; the one that watches painting waits for itself. A CourseFixture must exist first.
mks *openBuilder()
{
    miradole *menu = Course::show<miradole>();
    CourseFixture::choose(menu->makes);
    return Windows::existing<mks>();
}

// Presses in list order. Words must be keys of buttonFor, as the lookup is not checked.
void pressWords(mks *builder, const QStringList &words)
{
    for (const QString &word : words)
        CourseFixture::click(builder->findChild<QPushButton *>(buttonFor.value(word)));
}

// Typed as a Tamil keyboard delivers it: one key event per character.
void type(QWidget *box, const QString &text)
{
    // The character travels only as the event's text, with no key code, since Tamil letters have
    // none to match.
    for (QChar character : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character), {});
}

// Compares in glyph codes rather than Unicode. The fallback text keeps a sentence that cannot be
// encoded from passing for an empty one.
QByteArray sentenceCodes(const QPlainTextEdit *box)
{
    return Tamil::fromUnicode(box->toPlainText()).value_or("(not expressible)");
}

// Notes in the log each time the box is drawn with a text in it.
class PaintLog : public QObject
{
public:
    // The box becomes the parent, so the filter is deleted along with it. The log is held by
    // reference and must outlive the box.
    PaintLog(QLineEdit *box, QStringList &log) : QObject(box), box(box), log(log)
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // Paints of an empty box are left out, so repainting before there is a verdict adds
        // nothing to the log.
        if (event->type() == QEvent::Paint && !box->text().isEmpty())
            log.append(QStringLiteral("paint: ") + box->text());
        // Returning true would swallow the event, and the box would never be drawn.
        return false;
    }

private:
    QLineEdit *box;
    QStringList &log;
};

} // namespace

// Each test, and each data row, starts with its own CourseFixture and opens the builder from the
// menu, so boxes and log begin empty.
class SentenceBuilderTest : public QObject
{
    Q_OBJECT

private slots:
    void opensAsDesigned();
    void wordButtonAddsItsWordAtTheEnd_data();
    void wordButtonAddsItsWordAtTheEnd();
    void checkComparesTheWholeText_data();
    void checkComparesTheWholeText();
    void verdictIsDrawnBeforeTheWordsAreHeard();
    void clearEmptiesBothBoxesSilently();
    void quitReturnsToTheMenuAndKeepsTheBoxes();
};

// Checks the empty boxes, the fixed texts, and the focus order as a closed ring starting at the
// button that holds the focus first.
void SentenceBuilderTest::opensAsDesigned()
{
    CourseFixture course;
    mks *builder = openBuilder();
    QVERIFY(builder->isVisible());
    QCOMPARE(builder->windowTitle(), QStringLiteral("Make Tamil Sentences"));
    QVERIFY(!builder->windowIcon().isNull());
    QVERIFY(builder->tamilfield->toPlainText().isEmpty());
    QVERIFY(!builder->tamilfield->isReadOnly());
    QVERIFY(builder->report->text().isEmpty());
    QCOMPARE(builder->Text1->toPlainText(), QStringLiteral("Make 16 sentences using these words."));

    // The word at the end of the second row holds the focus first; Tab goes through
    // the box, the words in reading order, then the commands.
    QCOMPARE(builder->focusWidget(), builder->Command8);
    QList<QWidget *> order;
    QWidget *control = builder->Command8;
    // The focus chain also holds widgets that Tab skips, so the inner loop steps over them. The
    // walk ends on coming back to Command8, which must itself accept Tab for the loop to stop.
    do {
        order << control;
        do
            control = control->nextInFocusChain();
        while (!(control->focusPolicy() & Qt::TabFocus));
    } while (control != builder->Command8);
    const QList<QWidget *> designed = {builder->Command8, builder->tamilfield, builder->Command1,
                                       builder->Command2, builder->Command3,   builder->Command4,
                                       builder->Command5, builder->Command6,   builder->Command7,
                                       builder->Command9, builder->Command10,  builder->report,
                                       builder->Text1,    builder->Command11};
    QCOMPARE(order, designed);
    QVERIFY(course.recorder.log.isEmpty());
}

// The same codes serve as the button's caption and as the text it adds. The command is the bare
// sound command, without the log's "play: " prefix: "naan" gives Play c:\tamildir\naan.wav.
void SentenceBuilderTest::wordButtonAddsItsWordAtTheEnd_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<QString>("command");
    const auto row = [](const char *button, const char *word, const char *codes) {
        QTest::newRow(word) << QString::fromLatin1(button) << Tamil::codes(codes)
                            << QStringLiteral("Play c:\\tamildir\\%1.wav").arg(word);
    };
    row("Command1", "tamizh", "bb be d5 b0");
    row("Command2", "naan", "bc d4 a8");
    row("Command3", "viittule", "c2 d6 a5 dc a7");
    row("Command4", "nallaa", "bc a8 c5 d4 b4");
    row("Command5", "vanteen", "c2 ff d8 bb a8");
    row("Command6", "patippen", "bd dc a4 d8 bd a8");
    row("Command7", "viittuku", "c2 d6 a5 e0 a1 de");
    row("Command8", "irukkeen", "c9 e7 a1 b4 d5 d8 c5 a8");
}

void SentenceBuilderTest::wordButtonAddsItsWordAtTheEnd()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, codes);
    QFETCH(QString, command);
    CourseFixture course;
    mks *builder = openBuilder();
    auto *wordButton = builder->findChild<QPushButton *>(button);
    QCOMPARE(wordButton->text(), Tamil::toUnicode(codes));
    QCOMPARE(wordButton->font().family(), Fonts::family(Fonts::tamilFace));

    // A word already there, and the caret put before it: the new word still goes last.
    CourseFixture::click(builder->Command2);
    // With the caret at the start, a button that inserted at the caret would put its word first
    // and fail the comparison below.
    builder->tamilfield->moveCursor(QTextCursor::Start);
    CourseFixture::click(wordButton);

    // Codes bc d4 a8 are "naan" and 20 is the blank after it. The new word follows with a blank of
    // its own; in the Command2 row "naan" simply appears twice.
    QCOMPARE(sentenceCodes(builder->tamilfield), Tamil::codes("bc d4 a8 20") + codes + ' ');
    QCOMPARE(course.recorder.soundCommands,
             QStringList({QStringLiteral("Play c:\\tamildir\\naan.wav"), command}));
    // Word buttons start their sound without waiting for it to finish; only a check waits.
    QVERIFY(course.recorder.waitedWaves.isEmpty());
    QVERIFY(builder->report->text().isEmpty());
}

// `typed` goes into the box first, then the buttons for `words` are pressed. `heard` is the
// complete list of sounds for the check: one waited recording per word when accepted, or the
// single wrong-answer sound.
void SentenceBuilderTest::checkComparesTheWholeText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("heard"); // the check's sounds, in order

    const auto saying = [](const QStringList &words) {
        QStringList heard;
        for (const QString &word : words)
            heard << waited(word);
        return heard;
    };
    const QStringList entry1 = {"naan", "nallaa", "irukkeen"};
    const QStringList entry10 = {"naan", "viittule", "tamizh", "nallaa", "patippen"};
    const QStringList entry13 = {"naan", "viittuku", "vanteen"};
    const QStringList entry14 = {"naan", "vanteen"};
    // Exactly what the buttons for "naan" and "vanteen" would leave in the box, including the
    // final blank (20).
    const QString typed14 = tamil("bc d4 a8 20 c2 ff d8 bb a8 20");

    QTest::newRow("entry 1") << QString() << entry1 << saying(entry1);
    QTest::newRow("entry 10, five words") << QString() << entry10 << saying(entry10);
    QTest::newRow("entry 13") << QString() << entry13 << saying(entry13);
    QTest::newRow("entry 14") << QString() << entry14 << saying(entry14);
    QTest::newRow("empty box") << QString() << QStringList() << QStringList{wrongAnswer};
    QTest::newRow("one word") << QString() << QStringList{"naan"} << QStringList{wrongAnswer};
    // Two accepted sentences in a row are rejected, so the whole text has to match and not just
    // its beginning.
    QTest::newRow("entry 1 twice") << QString() << entry1 + entry1 << QStringList{wrongAnswer};
    QTest::newRow("entry 1 reordered")
        << QString() << QStringList{"nallaa", "naan", "irukkeen"} << QStringList{wrongAnswer};
    QTest::newRow("typed in Tamil") << typed14 << QStringList() << saying(entry14);
    // Half typed and half from a button, the text is the same as entry 14; how it got into the box
    // makes no difference.
    QTest::newRow("typed, then a word button")
        << tamil("bc d4 a8 20") << QStringList{"vanteen"} << saying(entry14);
    // Drops the final 20. The blank after the last word is part of the match, so the same two
    // words without it are wrong.
    QTest::newRow("typed without the final blank")
        << typed14.chopped(1) << QStringList() << QStringList{wrongAnswer};
    QTest::newRow("typed with a blank too many")
        << typed14 + u' ' << QStringList() << QStringList{wrongAnswer};
    QTest::newRow("typed in Latin letters")
        << QStringLiteral("naan vanteen ") << QStringList() << QStringList{wrongAnswer};
    // Without the sign this would be entry 14. It must be rejected and not accepted with the sign
    // left out.
    QTest::newRow("holding a sign the codes cannot express")
        << tamil("bc d4 a8 20") + QChar(0x263a) + tamil("c2 ff d8 bb a8 20") << QStringList()
        << QStringList{wrongAnswer};
}

void SentenceBuilderTest::checkComparesTheWholeText()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, words);
    QFETCH(QStringList, heard);
    CourseFixture course;
    mks *builder = openBuilder();
    type(builder->tamilfield, typed);
    pressWords(builder, words);
    const QString sentence = builder->tamilfield->toPlainText();
    // The word buttons have already logged their own sounds; clearing here leaves only those of
    // the check.
    course.recorder.clear();

    CourseFixture::click(builder->Command10);

    // The verdict is derived from the expected sounds: a row that expects the wrong-answer sound
    // also expects the rejecting text.
    const bool accepted = !heard.contains(wrongAnswer);
    QCOMPARE(builder->report->text(), accepted ? acceptedVerdict : rejectedVerdict);
    QCOMPARE(course.recorder.log, heard);
    // Checking must leave the learner's sentence as it was.
    QCOMPARE(builder->tamilfield->toPlainText(), sentence);
}

// The waited recordings hold up the program, so the verdict has to be painted before the first one
// starts, or it would show only after the last word.
void SentenceBuilderTest::verdictIsDrawnBeforeTheWordsAreHeard()
{
    CourseFixture course;
    mks *builder = openBuilder();
    // A window that is not yet exposed gets no paint events, and the log would stay without the
    // expected entry.
    QVERIFY(QTest::qWaitForWindowExposed(builder));
    pressWords(builder, {"naan", "vanteen"});
    course.recorder.clear();
    // Added after the clear, so paints and sounds fall into one list in the order they happen. The
    // report box owns the object.
    new PaintLog(builder->report, course.recorder.log);

    CourseFixture::click(builder->Command10);
    const QString drawn = QStringLiteral("paint: ") + acceptedVerdict;
    // Must come before the order check: indexOf gives -1 for a missing entry, which would count as
    // earlier than any sound.
    QVERIFY(course.recorder.log.contains(drawn));
    QVERIFY(course.recorder.log.indexOf(drawn) < course.recorder.log.indexOf(waited("naan")));

    // Every check reads the sentence again, in full.
    CourseFixture::click(builder->Command10);
    QCOMPARE(course.recorder.waitedWaves,
             QStringList({"c:\\tamildir\\naan.wav", "c:\\tamildir\\vanteen.wav",
                          "c:\\tamildir\\naan.wav", "c:\\tamildir\\vanteen.wav"}));
    // An accepted sentence starts no unwaited sound, not even the wrong-answer one.
    QVERIFY(course.recorder.soundCommands.isEmpty());
}

void SentenceBuilderTest::clearEmptiesBothBoxesSilently()
{
    CourseFixture course;
    mks *builder = openBuilder();
    pressWords(builder, {"naan", "naan"});
    CourseFixture::click(builder->Command10);
    // "naan" twice is no accepted sentence, so the report box has a text for the clear button to
    // remove.
    QCOMPARE(builder->report->text(), rejectedVerdict);
    // Buttons and check have made sounds by now; what is logged from here on belongs to the clear
    // button alone.
    course.recorder.clear();

    CourseFixture::click(builder->Command9);
    QVERIFY(builder->tamilfield->toPlainText().isEmpty());
    QVERIFY(builder->report->text().isEmpty());
    QVERIFY(course.recorder.log.isEmpty());
}

// A single word is rejected, which puts text in both boxes. After quitting and reopening, the same
// window must still show both.
void SentenceBuilderTest::quitReturnsToTheMenuAndKeepsTheBoxes()
{
    CourseFixture course;
    mks *builder = openBuilder();
    pressWords(builder, {"tamizh"});
    CourseFixture::click(builder->Command10);
    const QString sentence = builder->tamilfield->toPlainText();

    CourseFixture::click(builder->Command11);
    QVERIFY(!builder->isVisible());
    QVERIFY(Windows::existing<miradole>()->isVisible());

    // The menu brings back the hidden window and does not build a new one, which is why the boxes
    // keep their text.
    QCOMPARE(openBuilder(), builder);
    QVERIFY(builder->isVisible());
    QCOMPARE(builder->tamilfield->toPlainText(), sentence);
    QCOMPARE(builder->report->text(), rejectedVerdict);
}

QTEST_MAIN(SentenceBuilderTest)
#include "tst_mksent.moc"
