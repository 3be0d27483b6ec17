// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The combined letters' chart, series view and drill, driven as a learner uses them
// from the main menu: with the mouse, the keyboard and a screen reader. Run at scale
// 1 and 2, where the letters are also looked at as drawn: whole, and each sign
// joined to its consonant.
#include "beginning/combinedletterchart.h"
#include "beginning/letterheader.h"
#include "beginning/lettertile.h"
#include "beginning/seriesdrill.h"
#include "beginning/seriesrows.h"
#include "beginning/seriesview.h"
#include "course/course.h"
#include "course/miradole.h"
#include "data/combinedletters.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QAccessible>
#include <QApplication>
#include <QGlyphRun>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainterPath>
#include <QPushButton>
#include <QRawFont>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextLayout>
#include <numeric>

namespace {

using CombinedLetters::at;

constexpr int uSeries = 5;

QString play(const CombinedLetters::Letter &letter)
{
    return QStringLiteral("Play ") + CombinedLetters::contentPath(letter);
}

const QString right = QStringLiteral("Play c:\\tamildir\\cabash.wav");
const QString wrong = QStringLiteral("Play c:\\tamildir\\mcitest.wav");

CombinedLetterChart *openChart()
{
    CourseFixture::choose(Course::show<miradole>()->combined);
    return Windows::existing<CombinedLetterChart>();
}

// The chart's letter at a row and column, clicked where the learner sees it.
void clickCell(QTableView *grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// Opens the series of a column of the chart from its heading.
SeriesView *openSeries(int series)
{
    QHeaderView *heads = openChart()->grid->horizontalHeader();
    const int x = heads->sectionViewportPosition(series) + heads->sectionSize(series) / 2;
    QTest::mouseClick(heads->viewport(), Qt::LeftButton, {}, QPoint(x, heads->height() / 2));
    return Windows::existing<SeriesView>();
}

// Opens the drill of a series, from the chart's "Drill" with a letter of the series current.
SeriesDrill *openDrill(int series)
{
    CombinedLetterChart *chart = openChart();
    chart->grid->setCurrentIndex(chart->grid->model()->index(0, series));
    CourseFixture::click(chart->drillButton);
    return Windows::existing<SeriesDrill>();
}

QString spokenName(QWidget *control)
{
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

// The letters of a series' rows as shown, each row's letters left to right and
// separated by blanks, with the row's title first: "Hard: க ச ட த ப ற".
QStringList rowsShown(SeriesRows *rows)
{
    QMap<int, QStringList> byLine;
    for (LetterTile *tile : rows->tiles())
        byLine[tile->y()] << tile->letter();
    QStringList shown;
    for (auto it = byLine.cbegin(); it != byLine.cend(); ++it) {
        QString title;
        for (QLabel *label : rows->findChildren<QLabel *>()) {
            const int middle = label->geometry().center().y();
            if (middle >= it.key() && middle < it.key() + rows->tiles().first()->height())
                title = label->text();
        }
        shown << title + QStringLiteral(": ") + it.value().join(QLatin1Char(' '));
    }
    return shown;
}

// The letters of a series with one sign, as written: "க ச ட" with ு gives "கு சு டு".
QString withSign(const QString &consonants, int series)
{
    QStringList letters;
    for (const QString &consonant : consonants.split(QLatin1Char(' ')))
        letters << at(int(CombinedLetters::consonants().indexOf(consonant)), series).text;
    return letters.join(QLatin1Char(' '));
}

// Whether the shaping of a text fell back to a dotted circle, as it does for a sign
// that it could not join to a letter, or to the empty box of a missing glyph.
QString unjoinedGlyphs(const QList<QGlyphRun> &runs)
{
    for (const QGlyphRun &run : runs) {
        const QRawFont font = run.rawFont();
        const QList<quint32> circle = font.glyphIndexesForString(QStringLiteral("\u25CC"));
        for (const quint32 glyph : run.glyphIndexes()) {
            if (glyph == 0)
                return QStringLiteral("a missing glyph");
            if (!circle.isEmpty() && circle.first() != 0 && glyph == circle.first())
                return QStringLiteral("a dotted circle");
        }
    }
    return {};
}

QList<QGlyphRun> shaped(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

// The ink of glyphs as the face draws them, each glyph's outline where it is placed.
QRectF inkOf(const QList<QGlyphRun> &runs)
{
    QRectF ink;
    for (const QGlyphRun &run : runs) {
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i)
            ink |= run.rawFont()
                       .pathForGlyph(run.glyphIndexes()[i])
                       .boundingRect()
                       .translated(run.positions()[i]);
    }
    return ink;
}

// The box round the dark pixels of a region of a drawing, in the drawing's pixels.
QRect inkIn(const QImage &image, const QRect &region)
{
    QRect ink;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 100)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

QRect scaled(const QRect &rect, qreal ratio)
{
    return {qRound(rect.x() * ratio), qRound(rect.y() * ratio), qRound(rect.width() * ratio),
            qRound(rect.height() * ratio)};
}

// Helps a learner through a drill: the letter last played, and its tile.
struct Driller
{
    CourseFixture &course;
    SeriesDrill *drill;

    void say() { CourseFixture::click(drill->sayButton); }
    void again() { CourseFixture::click(drill->againButton); }
    // The consonant whose letter the drill played last.
    int heard() const
    {
        const QString last = drill->state().lastPlayCommand;
        for (int consonant = 0; consonant < CombinedLetters::consonantCount; ++consonant) {
            if (play(at(consonant, drill->series())) == last)
                return consonant;
        }
        return -1;
    }
    void answer(int consonant) { CourseFixture::click(drill->letters->tileOf(consonant)); }
    void answerRight() { answer(heard()); }
    void answerWrong() { answer((heard() + 1) % CombinedLetters::consonantCount); }
    // A whole round answered right at once; the consonants in the order asked.
    QList<int> round()
    {
        QList<int> asked;
        for (int question = 0; question < CombinedLetters::consonantCount; ++question) {
            say();
            asked << heard();
            answerRight();
        }
        return asked;
    }
};

} // namespace

class CombinedLettersTest : public QObject
{
    Q_OBJECT

private slots:
    void menuItemStandsApartAtTheEnd();
    void chartHasEveryLetterInTeachingOrder();
    void clickingALetterPlaysIt_data();
    void clickingALetterPlaysIt();
    void keyboardMovesAndPlays();
    void screenReaderHearsEachLetterAndItsReading();
    void chartOpensSeriesAndDrillAndQuits();
    void seriesStandsInItsRows_data();
    void seriesStandsInItsRows();
    void seriesViewPlaysAndChangesSeries();
    void seriesViewFromTheKeyboard();
    void drillScoresRightAndWrong();
    void drillAnswersOutOfTurn();
    void drillRoundEndsAndComesInANewOrder();
    void drillOfAnotherSeriesStartsAfresh();
    void drillQuitsToWhatIsBehind();
    void chartLettersAreWholeAndJoined();
    void tileLettersAreWholeAndJoined_data();
    void tileLettersAreWholeAndJoined();
};

void CombinedLettersTest::menuItemStandsApartAtTheEnd()
{
    CourseFixture course;
    miradole *menu = Course::show<miradole>();
    auto *beginning = menu->findChild<QMenu *>(QStringLiteral("begin"));
    const QList<QAction *> items = beginning->actions();
    QCOMPARE(items.last(), menu->combined);
    QCOMPARE(menu->combined->text(), QStringLiteral("Combined &letters"));
    QCOMPARE(menu->combined->objectName(), QStringLiteral("combined"));
    QVERIFY(items.at(items.size() - 2)->isSeparator());
    // Each item of the menu keeps an access key of its own.
    QStringList keys;
    for (QAction *item : items) {
        const qsizetype amp = item->text().indexOf(QLatin1Char('&'));
        if (amp >= 0)
            keys << item->text().mid(amp + 1, 1).toLower();
    }
    QCOMPARE(keys, QStringList({"v", "r", "c", "t", "l"}));
}

void CombinedLettersTest::chartHasEveryLetterInTeachingOrder()
{
    CourseFixture course;
    CombinedLetterChart *chart = openChart();
    QVERIFY(chart->isVisible());
    QCOMPARE(chart->windowTitle(), QStringLiteral("Combined letters"));
    QVERIFY(!chart->windowIcon().isNull());
    const QAbstractItemModel *model = chart->grid->model();
    QCOMPARE(model->rowCount(), 22);
    QCOMPARE(model->columnCount(), 13);

    auto *rows = qobject_cast<LetterHeader *>(chart->grid->verticalHeader());
    auto *columns = qobject_cast<LetterHeader *>(chart->grid->horizontalHeader());
    QVERIFY(rows && columns);
    QStringList rowHeads;
    for (int row = 0; row < 22; ++row)
        rowHeads << rows->heading(row) + QLatin1Char(' ') + rows->reading(row);
    QCOMPARE(rowHeads.first(), QStringLiteral("க ka"));
    QCOMPARE(rowHeads.last(), QStringLiteral("ஹ ha"));
    QStringList consonantHeads;
    for (int row = 0; row < 22; ++row)
        consonantHeads << rows->heading(row);
    QCOMPARE(consonantHeads.join(QLatin1Char(' ')),
             QStringLiteral("க ங ச ஞ ட ண த ந ப ம ய ர ல வ ழ ள ற ன ஸ ஷ ஜ ஹ"));

    QStringList columnHeads;
    for (int column = 0; column < 13; ++column)
        columnHeads << columns->heading(column) + QLatin1Char('|') + columns->reading(column);
    QCOMPARE(columnHeads,
             QStringList({"◌்|pulli", "அ|a", "ஆ ◌ா|aa", "இ ◌ி|i", "ஈ ◌ீ|ii", "உ ◌ு|u", "ஊ ◌ூ|uu",
                          "எ ◌ெ|e", "ஏ ◌ே|ee", "ஐ ◌ை|ai", "ஒ ◌ொ|o", "ஓ ◌ோ|oo", "ஔ ◌ௌ|au"}));

    // Each cell is the table's letter of its consonant and series.
    for (int row = 0; row < 22; ++row) {
        for (int column = 0; column < 13; ++column) {
            const CombinedLetters::Letter &letter = at(row, column);
            QCOMPARE(model->index(row, column).data().toString(), letter.text);
            QCOMPARE(letter.consonant, row);
            QCOMPARE(letter.series, column);
        }
    }
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("க்"));
    QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("கா"));
    QCOMPARE(model->index(3, 10).data().toString(), QStringLiteral("ஞொ"));
    QCOMPARE(model->index(21, 12).data().toString(), QStringLiteral("ஹௌ"));
}

void CombinedLettersTest::clickingALetterPlaysIt_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("letter");
    QTest::newRow("the first, with the pulli") << 0 << 0 << "க்";
    QTest::newRow("ka with aa") << 0 << 2 << "கா";
    QTest::newRow("zha with u") << 14 << 5 << "ழு";
    QTest::newRow("the last, ha with au") << 21 << 12 << "ஹௌ";
}

void CombinedLettersTest::clickingALetterPlaysIt()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, letter);
    CourseFixture course;
    CombinedLetterChart *chart = openChart();
    clickCell(chart->grid, row, column);
    clickCell(chart->grid, row, column);
    QCOMPARE(at(row, column).text, letter);
    QCOMPARE(course.recorder.soundCommands, QStringList(2, play(at(row, column))));
    QVERIFY(course.recorder.messages.isEmpty());
}

void CombinedLettersTest::keyboardMovesAndPlays()
{
    CourseFixture course;
    CombinedLetterChart *chart = openChart();
    chart->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(chart));
    QCOMPARE(QApplication::focusWidget(), chart->grid);

    // The arrow keys go from letter to letter and play nothing; Space and Enter play.
    QTest::keyClick(chart->grid, Qt::Key_Space);
    QTest::keyClick(chart->grid, Qt::Key_Right);
    QTest::keyClick(chart->grid, Qt::Key_Right);
    QTest::keyClick(chart->grid, Qt::Key_Return);
    QTest::keyClick(chart->grid, Qt::Key_Down);
    QTest::keyClick(chart->grid, Qt::Key_Enter);
    // Every letter is reached: the far corner, and back past the edge of the view.
    QTest::keyClick(chart->grid, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(chart->grid, Qt::Key_Space);
    QCOMPARE(course.recorder.soundCommands,
             QStringList({play(at(0, 0)), play(at(0, 2)), play(at(1, 2)), play(at(21, 12))}));
    QVERIFY(chart->grid->viewport()->rect().contains(
        chart->grid->visualRect(chart->grid->currentIndex())));

    // Tab leaves the chart for the buttons, and comes round to it again.
    QStringList focus;
    for (int press = 0; press < 4; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        focus << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(focus, QStringList({"seriesButton", "drillButton", "quitButton", "grid"}));
    QCOMPARE(course.recorder.soundCommands.size(), 4);
}

void CombinedLettersTest::screenReaderHearsEachLetterAndItsReading()
{
    CourseFixture course;
    CombinedLetterChart *chart = openChart();
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(chart->grid);
    QCOMPARE(table->role(), QAccessible::Table);
    QAccessibleTableInterface *cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), 22);
    QCOMPARE(cells->columnCount(), 13);
    QCOMPARE(cells->cellAt(0, 2)->text(QAccessible::Name), QStringLiteral("கா, kaa"));
    QCOMPARE(cells->cellAt(21, 12)->text(QAccessible::Name), QStringLiteral("ஹௌ, hau"));
    for (int row = 0; row < 22; ++row) {
        for (int column = 0; column < 13; ++column)
            QCOMPARE(cells->cellAt(row, column)->text(QAccessible::Name),
                     at(row, column).text + QStringLiteral(", ") + at(row, column).reading);
    }
    // A cell's headings say its series and its consonant, without the dotted circle.
    const auto headingOf = [](QAccessibleInterface *cell, Qt::Orientation orientation) {
        QAccessibleTableCellInterface *tableCell = cell->tableCellInterface();
        const QList<QAccessibleInterface *> headings = orientation == Qt::Horizontal
                                                           ? tableCell->columnHeaderCells()
                                                           : tableCell->rowHeaderCells();
        const QString name = headings.value(0) ? headings[0]->text(QAccessible::Name) : QString();
        // Qt hands out heading cells without keeping them, so nothing would free
        // them; once registered, each can be deleted as the others are.
        for (QAccessibleInterface *heading : headings)
            QAccessible::deleteAccessibleInterface(
                QAccessible::registerAccessibleInterface(heading));
        return name;
    };
    QCOMPARE(headingOf(cells->cellAt(0, 2), Qt::Horizontal), QStringLiteral("ஆ series, aa"));
    QCOMPARE(headingOf(cells->cellAt(0, 2), Qt::Vertical), QStringLiteral("க, ka"));
    QCOMPARE(headingOf(cells->cellAt(0, 0), Qt::Horizontal), QStringLiteral("pulli series"));

    // The series view says each letter with its reading, and each series by its vowel.
    CourseFixture::click(chart->seriesButton);
    auto *view = Windows::existing<SeriesView>();
    view->showSeries(2);
    QCOMPARE(spokenName(view->letters->tileOf(0)), QStringLiteral("கா, kaa"));
    QCOMPARE(spokenName(view->letters->tileOf(17)), at(17, 2).text + QStringLiteral(", ṉaa"));
    QCOMPARE(spokenName(view->heads[uSeries]), QStringLiteral("உ series, u"));
    QCOMPARE(spokenName(view->heads[0]), QStringLiteral("pulli series"));

    // The drill says only the letter: its reading would be the answer.
    CourseFixture::click(view->drillButton);
    auto *drill = Windows::existing<SeriesDrill>();
    QCOMPARE(spokenName(drill->letters->tileOf(0)), QStringLiteral("கா"));
    QCOMPARE(spokenName(drill->scoreBox), QStringLiteral("Score"));
}

void CombinedLettersTest::chartOpensSeriesAndDrillAndQuits()
{
    CourseFixture course;
    // A column's heading opens its series, in front of the chart.
    SeriesView *view = openSeries(uSeries);
    CombinedLetterChart *chart = Windows::existing<CombinedLetterChart>();
    QVERIFY(view && view->isVisible() && chart->isVisible());
    QCOMPARE(view->series(), uSeries);
    QCOMPARE(view->windowTitle(), QStringLiteral("Combined letters: the u series"));
    QCOMPARE(chart->currentSeries(), uSeries);
    QVERIFY(course.recorder.soundCommands.isEmpty());

    // "Series" and "Drill" open the series of the current letter.
    view->hide();
    clickCell(chart->grid, 4, 9);
    CourseFixture::click(chart->seriesButton);
    QVERIFY(view->isVisible());
    QCOMPARE(view->series(), 9);
    CourseFixture::click(chart->drillButton);
    auto *drill = Windows::existing<SeriesDrill>();
    QVERIFY(drill && drill->isVisible());
    QCOMPARE(drill->series(), 9);
    QCOMPARE(drill->windowTitle(), QStringLiteral("Combined letters drill: the ai series"));

    // "Quit" goes back to the main menu.
    CourseFixture::click(chart->quitButton);
    QVERIFY(!chart->isVisible());
    QVERIFY(Windows::existing<miradole>()->isVisible());
    QCOMPARE(course.recorder.soundCommands, QStringList{play(at(4, 9))});
}

void CombinedLettersTest::seriesStandsInItsRows_data()
{
    QTest::addColumn<int>("series");
    QTest::addColumn<QStringList>("rows");
    // The u and uu signs join in four ways, as the face draws them.
    for (const int series : {uSeries, uSeries + 1})
        QTest::newRow(qPrintable(CombinedLetters::series().at(series).reading))
            << series
            << QStringList{"Loop under the letter: " + withSign("க ட ம ர ழ ள", series),
                           "Stroke down: " + withSign("ங ச ப ய வ", series),
                           "Hook on the right: " + withSign("ஞ ண த ந ல ற ன", series),
                           "Sign apart: " + withSign("ஜ ஷ ஸ ஹ", series)};
    QTest::newRow("u, as written")
        << uSeries
        << QStringList{"Loop under the letter: கு டு மு ரு ழு ளு", "Stroke down: ஙு சு பு யு வு",
                       "Hook on the right: ஞு ணு து நு லு று னு", "Sign apart: ஜு ஷு ஸு ஹு"};
    // Every other series in Tamil's own grouping.
    for (const int series : {0, 2, 12})
        QTest::newRow(qPrintable(CombinedLetters::series().at(series).reading))
            << series
            << QStringList{"Hard: " + withSign("க ச ட த ப ற", series),
                           "Soft: " + withSign("ங ஞ ண ந ம ன", series),
                           "Medium: " + withSign("ய ர ல வ ழ ள", series),
                           "Borrowed: " + withSign("ஜ ஷ ஸ ஹ", series)};
    QTest::newRow("aa, as written")
        << 2
        << QStringList{"Hard: கா சா டா தா பா றா", "Soft: ஙா ஞா ணா நா மா னா",
                       "Medium: யா ரா லா வா ழா ளா", "Borrowed: ஜா ஷா ஸா ஹா"};
}

void CombinedLettersTest::seriesStandsInItsRows()
{
    QFETCH(int, series);
    QFETCH(QStringList, rows);
    CourseFixture course;
    SeriesView *view = openSeries(series);
    QCOMPARE(rowsShown(view->letters), rows);
    // Each letter with its reading beneath it.
    for (LetterTile *tile : view->letters->tiles())
        QVERIFY2(!tile->caption().isEmpty(), qPrintable(tile->letter()));
    QCOMPARE(view->letters->tileOf(0)->caption(), at(0, series).reading);
    // The drill of the series stands in the same rows, without the readings.
    CourseFixture::click(view->drillButton);
    auto *drill = Windows::existing<SeriesDrill>();
    QCOMPARE(rowsShown(drill->letters), rows);
    for (LetterTile *tile : drill->letters->tiles())
        QVERIFY2(tile->caption().isEmpty(), qPrintable(tile->letter()));
}

void CombinedLettersTest::seriesViewPlaysAndChangesSeries()
{
    CourseFixture course;
    SeriesView *view = openSeries(2);
    CourseFixture::click(view->letters->tileOf(0));
    CourseFixture::click(view->letters->tileOf(21));
    // Another series from its heading; the heading shows which series is shown.
    CourseFixture::click(view->heads[uSeries]);
    QCOMPARE(view->series(), uSeries);
    QCOMPARE(view->windowTitle(), QStringLiteral("Combined letters: the u series"));
    QVERIFY(view->heads[uSeries]->isChecked());
    QVERIFY(!view->heads[2]->isChecked());
    CourseFixture::click(view->letters->tileOf(14));
    QCOMPARE(course.recorder.soundCommands,
             QStringList({play(at(0, 2)), play(at(21, 2)), play(at(14, uSeries))}));
    QCOMPARE(at(14, uSeries).text, QStringLiteral("ழு"));

    // "Back" goes back to the chart, which stayed open behind.
    CourseFixture::click(view->backButton);
    QVERIFY(!view->isVisible());
    QVERIFY(Windows::existing<CombinedLetterChart>()->isVisible());
    QVERIFY(course.recorder.messages.isEmpty());
}

void CombinedLettersTest::seriesViewFromTheKeyboard()
{
    CourseFixture course;
    SeriesView *view = openSeries(uSeries);
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view));
    // Tab runs through the letters row by row, then the headings and the buttons.
    QStringList focus{QApplication::focusWidget()->objectName()};
    for (int press = 0; press < 22 + 13 + 2; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        focus << QApplication::focusWidget()->objectName();
    }
    QStringList letters;
    for (LetterTile *tile : view->letters->tiles())
        letters << tile->objectName();
    QCOMPARE(focus.mid(0, 22), letters);
    QCOMPARE(focus.at(0), QStringLiteral("ku"));
    QCOMPARE(focus.at(22), QStringLiteral("pulliSeries"));
    QCOMPARE(focus.at(34), QStringLiteral("auSeries"));
    QCOMPARE(focus.mid(35), QStringList({"drillButton", "backButton", "ku"}));
    QVERIFY(course.recorder.log.isEmpty());

    // Space and Enter play the letter with the focus.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        view->letters->tileOf(7)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view->letters->tileOf(7), key);
    }
    QCOMPARE(course.recorder.soundCommands, QStringList(3, play(at(7, uSeries))));

    // Enter on a heading shows its series.
    view->heads[2]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view->heads[2], Qt::Key_Return);
    QCOMPARE(view->series(), 2);
}

void CombinedLettersTest::drillScoresRightAndWrong()
{
    CourseFixture course;
    Driller learner{course, openDrill(2)};
    QCOMPARE(learner.drill->series(), 2);
    QCOMPARE(learner.drill->scoreBox->text(), QString());

    learner.say();
    const int first = learner.heard();
    QVERIFY(first >= 0);
    learner.answerWrong();
    QCOMPARE(learner.drill->scoreBox->text(), QStringLiteral("-1"));
    // The letter waits until it is found; "Say it again" plays it once more, and
    // "Say the letter" does not go on.
    learner.again();
    learner.say();
    learner.answerRight();
    QCOMPARE(learner.drill->scoreBox->text(), QStringLiteral("0"));
    learner.say();
    learner.answerRight();
    QCOMPARE(learner.drill->scoreBox->text(), QStringLiteral("1"));
    QCOMPARE(learner.drill->state().nextStep, 3);

    const QStringList sounds = course.recorder.soundCommands;
    QCOMPARE(sounds.size(), 6);
    QCOMPARE(sounds.mid(0, 4), QStringList({play(at(first, 2)), wrong, play(at(first, 2)), right}));
    QCOMPARE(sounds.at(5), right);
    QVERIFY(sounds.at(4) != sounds.at(0));
    QCOMPARE(course.recorder.messages, QStringList{"Find the letter please"});
}

void CombinedLettersTest::drillAnswersOutOfTurn()
{
    CourseFixture course;
    Driller learner{course, openDrill(uSeries)};
    const QString outOfTurn =
        QStringLiteral("Press \"Say the letter\" first, then find the letter.");
    learner.answer(3);
    QCOMPARE(course.recorder.log, QStringList{"message: " + outOfTurn});
    learner.say();
    learner.answerRight();
    // Once found, a letter clicked again is out of turn too, and costs nothing.
    learner.answer(learner.heard());
    QCOMPARE(course.recorder.messages, QStringList(2, outOfTurn));
    QCOMPARE(learner.drill->scoreBox->text(), QStringLiteral("1"));
}

void CombinedLettersTest::drillRoundEndsAndComesInANewOrder()
{
    CourseFixture course;
    Driller learner{course, openDrill(uSeries)};
    QString scoreAtTheEnd;
    course.recorder.onMessage = [&](const QString &) {
        scoreAtTheEnd = learner.drill->scoreBox->text();
    };
    const QList<int> first = learner.round();
    // Every letter of the series once, then the closing message over the full score.
    QList<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    QList<int> every(CombinedLetters::consonantCount);
    std::iota(every.begin(), every.end(), 0);
    QCOMPARE(sorted, every);
    QCOMPARE(course.recorder.messages,
             QStringList{"You found every letter of the series. If you want, you can play again, "
                         "otherwise press quit."});
    QCOMPARE(scoreAtTheEnd, QStringLiteral("22"));
    QCOMPARE(learner.drill->scoreBox->text(), QStringLiteral("22"));
    QCOMPARE(learner.drill->state().nextStep, 1);
    QCOMPARE(course.recorder.soundCommands.count(right), 22);

    // The next round asks them all again, in another order (the same order comes
    // round once in 22! rounds), and scores from nothing.
    const QList<int> second = learner.round();
    sorted = second;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sorted, every);
    QVERIFY(second != first);
    QCOMPARE(course.recorder.messages.size(), 2);
    QCOMPARE(scoreAtTheEnd, QStringLiteral("22"));
}

void CombinedLettersTest::drillOfAnotherSeriesStartsAfresh()
{
    CourseFixture course;
    Driller learner{course, openDrill(2)};
    learner.say();
    learner.answerRight();
    learner.say();
    // The same series again goes on where it was.
    openDrill(2);
    QCOMPARE(learner.drill->state().score, 1);
    QCOMPARE(learner.drill->state().letterPending, 1);
    // Another series starts over, with nothing of the last one to say again.
    SeriesDrill *again = openDrill(uSeries);
    QCOMPARE(again, learner.drill);
    QCOMPARE(again->series(), uSeries);
    QCOMPARE(again->state(), (LetterTest::State{0, 1, 0, QString()}));
    QCOMPARE(again->scoreBox->text(), QString());
    course.recorder.clear();
    learner.again();
    learner.say();
    QCOMPARE(course.recorder.soundCommands.size(), 2);
    QVERIFY(learner.heard() >= 0);
    QCOMPARE(course.recorder.soundCommands.last(), play(at(learner.heard(), uSeries)));
}

void CombinedLettersTest::drillQuitsToWhatIsBehind()
{
    CourseFixture course;
    SeriesView *view = openSeries(uSeries);
    CourseFixture::click(view->drillButton);
    Driller learner{course, Windows::existing<SeriesDrill>()};
    learner.say();
    learner.answerRight();
    learner.say();
    CourseFixture::click(learner.drill->quitButton);
    QVERIFY(!learner.drill->isVisible());
    QVERIFY(view->isVisible());
    QVERIFY(Windows::existing<CombinedLetterChart>()->isVisible());
    // Back again, the drill starts over.
    CourseFixture::click(view->drillButton);
    QVERIFY(learner.drill->isVisible());
    QCOMPARE(learner.drill->state().score, 0);
    QCOMPARE(learner.drill->state().letterPending, 0);
    QCOMPARE(learner.drill->scoreBox->text(), QString());
}

void CombinedLettersTest::chartLettersAreWholeAndJoined()
{
    CourseFixture course;
    CombinedLetterChart *chart = openChart();
    QTableView *grid = chart->grid;
    // Every letter in sight at once, none of them current, so none is highlighted.
    chart->resize(chart->sizeHint());
    grid->selectionModel()->clear();
    grid->setCurrentIndex({});
    QCoreApplication::processEvents();
    QVERIFY(!grid->horizontalScrollBar()->isVisible() && !grid->verticalScrollBar()->isVisible());
    const QImage drawn = grid->viewport()->grab().toImage();
    const qreal ratio = drawn.devicePixelRatio();
    QCOMPARE(ratio, chart->devicePixelRatioF());

    for (int row = 0; row < 22; ++row) {
        for (int column = 0; column < 13; ++column) {
            const QString letter = at(row, column).text;
            const QList<QGlyphRun> glyphs = shaped(letter, grid->font());
            QVERIFY2(unjoinedGlyphs(glyphs).isEmpty(),
                     qPrintable(letter + QStringLiteral(": ") + unjoinedGlyphs(glyphs)));
            // The ink drawn in the cell is the whole letter, clear of the cell's edges.
            const QRect cell = grid->visualRect(grid->model()->index(row, column));
            const QRect inside = scaled(cell.adjusted(0, 0, -1, -1), ratio);
            const QRect ink = inkIn(drawn, inside);
            const QSizeF whole = inkOf(glyphs).size() * ratio;
            const QString where = QStringLiteral("%1 at %2, %3: ink %4x%5 at %6,%7 in %8x%9 at "
                                                 "%10,%11, the letter %12x%13")
                                      .arg(letter)
                                      .arg(row)
                                      .arg(column)
                                      .arg(ink.width())
                                      .arg(ink.height())
                                      .arg(ink.x())
                                      .arg(ink.y())
                                      .arg(inside.width())
                                      .arg(inside.height())
                                      .arg(inside.x())
                                      .arg(inside.y())
                                      .arg(whole.width())
                                      .arg(whole.height());
            QVERIFY2(inside.adjusted(1, 1, -1, -1).contains(ink), qPrintable(where));
            QVERIFY2(ink.width() >= whole.width() - 2 * ratio &&
                         ink.height() >= whole.height() - 2 * ratio,
                     qPrintable(where));
        }
    }
}

void CombinedLettersTest::tileLettersAreWholeAndJoined_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("series");
    for (const char *window : {"series view", "drill"}) {
        for (int series = 0; series < CombinedLetters::seriesCount; ++series)
            QTest::addRow("%s, %s", window,
                          qPrintable(CombinedLetters::series().at(series).reading))
                << QString::fromLatin1(window) << series;
    }
}

void CombinedLettersTest::tileLettersAreWholeAndJoined()
{
    QFETCH(QString, window);
    QFETCH(int, series);
    CourseFixture course;
    SeriesRows *rows =
        window == QLatin1String("drill") ? openDrill(series)->letters : openSeries(series)->letters;
    QCoreApplication::processEvents(); // the letters laid out, as the learner sees them
    QCOMPARE(rows->tiles().size(), 22);
    for (LetterTile *tile : rows->tiles()) {
        const QString letter = tile->letter();
        QVERIFY2(unjoinedGlyphs(tile->glyphs()).isEmpty(),
                 qPrintable(letter + QStringLiteral(": ") + unjoinedGlyphs(tile->glyphs())));
        // The letter stands inside the tile, above its caption, at a size the layout
        // has not squeezed.
        QRect room = tile->rect();
        if (!tile->caption().isEmpty())
            room.setBottom(room.bottom() - tile->fontMetrics().height());
        QVERIFY2(QRectF(room).contains(tile->letterInk()),
                 qPrintable(QStringLiteral("%1: ink %2x%3 at %4,%5 in a tile of %6x%7")
                                .arg(letter)
                                .arg(tile->letterInk().width())
                                .arg(tile->letterInk().height())
                                .arg(tile->letterInk().x())
                                .arg(tile->letterInk().y())
                                .arg(tile->width())
                                .arg(tile->height())));
        QVERIFY(tile->width() >= tile->sizeHint().width());
        QVERIFY(tile->height() >= tile->sizeHint().height());
    }
}

QTEST_MAIN(CombinedLettersTest)
#include "tst_combinedletters.moc"
