// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The title window and the main menu, driven as a learner uses them.
#include "course/about.h"
#include "course/course.h"
#include "course/miradole.h"
#include "shell/clickablelabel.h"
#include "shell/fonts.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Top-level widgets include hidden windows, which stay in Qt's list as long as they exist. Their
// order is not defined, so callers must not rely on which comes first.
QWidgetList visibleWindows()
{
    QWidgetList shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            shown << window;
    }
    return shown;
}

} // namespace

// Holds no state between tests: windows and the recorder are reached through a CourseFixture local
// to the test that needs them. A slot whose name ends in _data fills the table for the slot of the
// same name, which then runs once for each row.
class MainWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void designFacesDrawWithInstalledFonts_data();
    void designFacesDrawWithInstalledFonts();
    void textWithoutFallbackFontsIsInItsFont();
    void titleWindowShowsTheCourse();
    void continueLeavesOnlyTheMainMenu_data();
    void continueLeavesOnlyTheMainMenu();
    void menuBarIsComplete();
    void menuOpensEachWindowOnce_data();
    void menuOpensEachWindowOnce();
    void pictureSaysHappy();
    void helpShowsItsMessage();
    void quitEndsEverything_data();
    void quitEndsEverything();
    void minimizingAnimatesAndRestoringStops();
    void dotsNeverUseBrightWhite_data();
    void dotsNeverUseBrightWhite();
    void missingPictureStopsOnlyWhenItsWindowLoads();
};

void MainWindowsTest::designFacesDrawWithInstalledFonts_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QFontDatabase::WritingSystem>("writing");
    QTest::newRow("Tamil") << Fonts::tamilFace << QFontDatabase::Tamil;
    // These are the names the design uses, not necessarily installed families; the test asks Fonts
    // which family stands in for each.
    for (const char *face : {"MS Sans Serif", "Arial", "Wide Latin"})
        QTest::newRow(face) << QString::fromLatin1(face) << QFontDatabase::Latin;
}

void MainWindowsTest::designFacesDrawWithInstalledFonts()
{
    QFETCH(QString, face);
    QFETCH(QFontDatabase::WritingSystem, writing);
    CourseFixture course;
    // Three checks, each closing a gap in the one before: the family chosen is installed, it
    // covers the writing system, and Qt really draws with it. QFontInfo tells the font in use
    // after matching, so a silent substitution shows as a different family.
    const QFont font = Fonts::font(face, 12, false);
    QVERIFY2(QFontDatabase::hasFamily(font.family()), qPrintable(font.family()));
    QVERIFY(QFontDatabase::writingSystems(font.family()).contains(writing));
    QCOMPARE(QFontInfo(font).family(), font.family());
}

namespace {

// Gives the text a control draws, or an empty string for a class not handled here. The caller
// passes over empty texts, so a new kind of text control goes unchecked until it is added.
QString textOf(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (const auto *box = qobject_cast<const QPlainTextEdit *>(control))
        return box->toPlainText();
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return line->text();
    return {};
}

} // namespace

void MainWindowsTest::textWithoutFallbackFontsIsInItsFont()
{
    CourseFixture course;
    // Continue brings up the main menu before the exercises are opened. The title is hidden by
    // then but still loaded, and since the loop below takes hidden windows too, its texts are
    // checked as well.
    CourseFixture::click(Course::show<Form2>()->Command1);
    CourseFixture::openEveryExercise();

    // A text drawn without fallback fonts shows a box for any letter its font lacks.
    QStringList checked;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        for (const QWidget *control : window->findChildren<QWidget *>()) {
            // The style strategy is a set of flags, so the bit is tested rather than the whole
            // value compared. Controls that may borrow letters from other fonts are left out.
            if (!(control->font().styleStrategy() & QFont::NoFontMerging))
                continue;
            const QString text = textOf(control);
            if (text.isEmpty()) // such as a box's viewport, which takes the box's font
                continue;
            const QFontMetrics metrics(control->font());
            // Whole code points are compared, as a letter outside the 16-bit range would otherwise
            // be split into two halves that no font has. A line break needs no glyph and is let
            // through.
            for (const char32_t letter : text.toUcs4()) {
                QVERIFY2(letter == '\n' || metrics.inFontUcs4(letter),
                         qPrintable(QStringLiteral("%1 in %2: U+%3")
                                        .arg(control->objectName(), window->objectName())
                                        .arg(uint(letter), 4, 16, QLatin1Char('0'))));
            }
            checked << window->objectName();
        }
    }
    // One name was added for each control checked, in no defined order, so repeats go and the rest
    // is sorted; capitals sort before small letters. Comparing the exact list also proves that the
    // loop did look at text in each of these windows. A window that gains or loses its last such
    // text has to be changed here too.
    checked.removeDuplicates();
    checked.sort();
    QCOMPARE(checked,
             QStringList({"Form2", "Form3", "Form4", "Form5", "Form6", "discrs", "fillin", "mks"}));
}

void MainWindowsTest::titleWindowShowsTheCourse()
{
    CourseFixture course;
    Form2 *title = Course::show<Form2>();
    QCOMPARE(title->windowTitle(), QStringLiteral("Learning Tamil (TELVARIN version 1)"));
    QCOMPARE(title->palette().color(QPalette::Window), QColor(0, 192, 192));
    QCOMPARE(title->Label1->text(), QStringLiteral("Tamil Learning Software"));
    QCOMPARE(title->Label2->text(), QStringLiteral("Written by"));
    QCOMPARE(title->Label3->text(), QStringLiteral("The Miradole Project"));
    QCOMPARE(title->Label4->text(), QStringLiteral("தமிழோசை"));
    // The label carries the family Fonts maps the Tamil face to, not the face's design name.
    QCOMPARE(title->Label4->font().family(), Fonts::family(Fonts::tamilFace));
    QCOMPARE(title->Command1->text(), QStringLiteral("Continue"));
    QVERIFY(!title->Picture1->pixmap().isNull());
    QVERIFY(!title->windowIcon().isNull());
    QVERIFY(isCentred(title));
    // An empty string is the passing answer; any other text is printed by QCOMPARE when it fails.
    QCOMPARE(controlCutOff(title), QString());
}

void MainWindowsTest::continueLeavesOnlyTheMainMenu_data()
{
    QTest::addColumn<bool>("onBackground");
    QTest::newRow("Continue") << false;
    QTest::newRow("click on the background") << true;
}

// Both ways on from the title must end the same: the main menu is the only visible window, and
// nothing has been logged by the recorder. The title object is kept, so Windows::existing still
// finds it.
void MainWindowsTest::continueLeavesOnlyTheMainMenu()
{
    QFETCH(bool, onBackground);
    CourseFixture course;
    Form2 *title = Course::show<Form2>();
    // The point is in the window's own coordinates, near its top left corner; with none given,
    // QTest would click the middle.
    if (onBackground)
        QTest::mouseClick(title, Qt::LeftButton, {}, QPoint(5, 5));
    else
        CourseFixture::click(title->Command1);

    miradole *menu = Windows::existing<miradole>();
    QVERIFY(menu);
    QCOMPARE(visibleWindows(), QWidgetList{menu});
    QCOMPARE(menu->windowTitle(), QStringLiteral("Multimedia and Second-Language Miradole"));
    QCOMPARE(menu->Picture1->pixmap().size(), QSize(249, 161));
    QVERIFY(!menu->windowIcon().isNull());
    QVERIFY(isCentred(menu));
    // The menu bar lies outside the central widget, so only the controls below it are looked at.
    QCOMPARE(controlCutOff(menu->centralWidget()), QString());
    QVERIFY(course.recorder.log.isEmpty());
    // The title stays loaded but lets its window go, as it is never shown again.
    QCOMPARE(Windows::existing<Form2>(), title);
    // The native window may go only after the event loop has run, so the check is repeated until
    // it holds or times out.
    QTRY_VERIFY(!title->windowHandle());
}

// Texts are compared in order and with their & marks, so moving an item or changing its keyboard
// letter fails as well. Quit and Help stand on the bar itself and have no entry in the submenu
// table.
void MainWindowsTest::menuBarIsComplete()
{
    CourseFixture course;
    miradole *menu = Course::show<miradole>();
    QStringList bar;
    for (QAction *action : menu->menuBar()->actions())
        bar << action->text();
    QCOMPARE(bar, QStringList({"&Beginning Level", "&Intermediate Level", "&Advanced Level",
                               "&My progress", "&Quit", "&Help"}));

    // Submenus are found by object name, not by title. The empty text among the first one's items
    // matches an action with no text, as a separator has.
    const QList<QPair<QString, QStringList>> submenus = {
        {"begin",
         {"&Vowels", "&Recognize vowels", "&Consonants", "&Test-consonants", "",
          "Combined &letters"}},
        {"inter", {"&Make Sentences", "&Fill-in the blank"}},
        {"adva", {"&Read story", "&Discourse Completion"}},
        {"myProgress", {"&Show my progress", "&Review the letters you confuse"}}};
    for (const auto &[name, items] : submenus) {
        QMenu *submenu = menu->findChild<QMenu *>(name);
        QVERIFY2(submenu, qPrintable(name));
        QStringList texts;
        for (QAction *action : submenu->actions())
            texts << action->text();
        QCOMPARE(texts, items);
    }
}

// Covers the eleven items with a text in menuBarIsComplete's submenus. An action is given by its
// object name and a window by its class name; a new item needs a line in both tests.
void MainWindowsTest::menuOpensEachWindowOnce_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("windowClass");
    QTest::newRow("Vowels") << "sayvowel"
                            << "Form3";
    QTest::newRow("Recognize vowels") << "tes"
                                      << "Form5";
    QTest::newRow("Consonants") << "consonant"
                                << "Form4";
    QTest::newRow("Test-consonants") << "ctest"
                                     << "Form6";
    QTest::newRow("Combined letters") << "combined"
                                      << "CombinedLetterChart";
    QTest::newRow("Make Sentences") << "makes"
                                    << "mks";
    QTest::newRow("Fill-in the blank") << "Adjectives"
                                       << "fillin";
    QTest::newRow("Read story") << "read"
                                << "storyfrm";
    QTest::newRow("Discourse Completion") << "discourse"
                                          << "discrs";
    QTest::newRow("Show my progress") << "progress"
                                      << "ProgressWindow";
    QTest::newRow("Review the letters you confuse") << "review"
                                                    << "ReviewDrill";
}

void MainWindowsTest::menuOpensEachWindowOnce()
{
    QFETCH(QString, action);
    QFETCH(QString, windowClass);
    CourseFixture course;
    miradole *menu = Course::show<miradole>();
    QAction *command = menu->findChild<QAction *>(action);
    QVERIFY(command);

    CourseFixture::choose(command);
    const QWidgetList shown = visibleWindows();
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown.contains(menu));
    // Takes whichever of the two is not the menu. The checks above guarantee exactly two windows
    // with the menu among them, so the index is in range.
    QWidget *exercise = shown.at(shown.indexOf(menu) == 0 ? 1 : 0);
    // The class name comes from the meta-object, so a window class without Q_OBJECT would report
    // its base class here.
    QCOMPARE(QString::fromLatin1(exercise->metaObject()->className()), windowClass);

    // Hidden and chosen again: the same window comes back, not a second one.
    exercise->hide();
    CourseFixture::choose(command);
    QCOMPARE(visibleWindows().size(), 2);
    // The count alone would also be two if a new window had replaced the hidden one; seeing the
    // first window again rules that out. It is held by a plain pointer, so hiding must not delete
    // it.
    QVERIFY(exercise->isVisible());
    // Chosen a third time with the window still open, which must add nothing.
    CourseFixture::choose(command);
    QCOMPARE(visibleWindows().size(), 2);
    QVERIFY(menu->isVisible());
}

void MainWindowsTest::pictureSaysHappy()
{
    CourseFixture course;
    miradole *menu = Course::show<miradole>();
    CourseFixture::click(menu->Picture1);
    CourseFixture::click(menu->Picture1);
    // Two equal entries: the second click gives its command again rather than being dropped as a
    // repeat.
    QCOMPARE(course.recorder.soundCommands,
             QStringList(2, QStringLiteral("Play c:\\tamildir\\happy2.wav")));
}

void MainWindowsTest::helpShowsItsMessage()
{
    CourseFixture course;
    miradole *menu = Course::show<miradole>();
    CourseFixture::choose(menu->help);
    QCOMPARE(course.recorder.messages,
             QStringList{"Read the file readme.htm for installation and copyright instructions. "
                         "More updates of this software will be made in the near future."});
    QVERIFY(menu->isVisible());
    // The menu still answers once the message has been given. A count of one also shows that Help
    // itself played nothing.
    CourseFixture::click(menu->Picture1);
    QCOMPARE(course.recorder.soundCommands.size(), 1);
}

void MainWindowsTest::quitEndsEverything_data()
{
    QTest::addColumn<bool>("fromTitleBar");
    QTest::newRow("Quit") << false;
    QTest::newRow("closing the main menu") << true;
}

void MainWindowsTest::quitEndsEverything()
{
    QFETCH(bool, fromTitleBar);
    CourseFixture course;
    // QPointer turns null when its object is destroyed, which is how the end of both windows is
    // seen below; a plain pointer would dangle.
    QPointer<Form2> title = Course::show<Form2>();
    // Leaves the title loaded but hidden, so that quitting has a window to delete which the
    // learner no longer sees.
    CourseFixture::click(title->Command1);
    QPointer<miradole> menu = Windows::existing<miradole>();
    QVERIFY(!title->isVisible());

    if (fromTitleBar)
        menu->close();
    else
        CourseFixture::choose(menu->quits);
    CourseFixture::settle();

    // An exit status of 0 differs from an empty optional, so a quit that never reached the exit
    // fails here.
    QCOMPARE(course.recorder.exitStatus, std::optional<int>(0));
    QVERIFY(menu.isNull());
    QVERIFY(title.isNull());
    QVERIFY(visibleWindows().isEmpty());
}

// The state is checked straight after each change, with no wait, so the animation must start and
// stop while the change is being handled.
void MainWindowsTest::minimizingAnimatesAndRestoringStops()
{
    CourseFixture course;
    miradole *menu = Course::show<miradole>();
    QVERIFY(!menu->animating());

    menu->setWindowState(Qt::WindowMinimized);
    QVERIFY(menu->animating());
    QVERIFY(menu->windowIcon().isNull());

    menu->setWindowState(Qt::WindowNoState);
    QVERIFY(!menu->animating());
    // The icon was cleared on minimizing and is not put back on restoring.
    QVERIFY(menu->windowIcon().isNull());

    // A second round shows that stopping does not keep the animation from starting again.
    menu->setWindowState(Qt::WindowMinimized);
    QVERIFY(menu->animating());
    menu->setWindowState(Qt::WindowNoState);
    QVERIFY(!menu->animating());
}

// The expected colours follow from taking the whole part of r * 15 as the palette entry: 7.5 / 15
// gives 7, and 0.9999999999 gives 14.9999999985, so 14. With r below 1, entry 15, the bright
// white, is never reached.
void MainWindowsTest::dotsNeverUseBrightWhite_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("0") << 0.0 << QColor(0, 0, 0);
    // The small addition keeps r clear of the boundary, where rounding could drop it back to entry
    // 0.
    QTest::newRow("entry 1") << 1.0 / 15 + 1e-9 << QColor(0, 0, 128);
    QTest::newRow("entry 7") << 7.5 / 15 << QColor(192, 192, 192);
    QTest::newRow("entry 13") << 13.5 / 15 << QColor(255, 0, 255);
    QTest::newRow("just below 1") << 0.9999999999 << QColor(255, 255, 0);
}

void MainWindowsTest::dotsNeverUseBrightWhite()
{
    QFETCH(double, r);
    QFETCH(QColor, colour);
    QCOMPARE(miradole::dotColour(r), colour);
}

void MainWindowsTest::missingPictureStopsOnlyWhenItsWindowLoads()
{
    CourseFixture course;
    // Taken away before any window is shown. The picture belongs to the main menu, so the title
    // must open without an error and only Continue, which loads the menu, may report one.
    course.removeContentFile(QStringLiteral("thamizh.bmp"));
    Form2 *title = Course::show<Form2>();
    QVERIFY(course.recorder.fatalErrors.isEmpty());
    CourseFixture::click(title->Command1);
    // Exactly one error, naming the file by its full course path although it was removed by its
    // bare name.
    QCOMPARE(course.recorder.fatalErrors, QStringList{"c:\\tamildir\\thamizh.bmp"});
    QCOMPARE(course.recorder.exitStatus, std::optional<int>(EXIT_FAILURE));
}

// Widgets need a QApplication, which QTEST_MAIN creates and the guiless form does not.
QTEST_MAIN(MainWindowsTest)
#include "tst_mainwindows.moc"
