// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window the learner opens lies on top of the course's other windows on the
// screen, whatever order the windows were opened in: run on a
// desktop with a window manager, and on a bare display, where nothing but the
// course stacks its windows.
#include "course/about.h"
#include "course/course.h"
#include "course/miradole.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// The course's window that the display shows in the middle of the screen, where
// the centred windows overlap.
QString onTopInTheMiddle()
{
    const QWidget *window =
        QApplication::topLevelAt(QGuiApplication::primaryScreen()->geometry().center());
    return window ? window->objectName() : QString();
}

} // namespace

class StackingTest : public QObject
{
    Q_OBJECT

private slots:
    void openedWindowLiesOnTop_data();
    void openedWindowLiesOnTop();
};

void StackingTest::openedWindowLiesOnTop_data()
{
    // Menu commands in turn, or "menu" for the main menu brought to the front, as
    // an exercise's Quit does; and the window on top after each, or none where the
    // next step follows at once, before the screen has shown this one.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("onTop");
    QTest::newRow("made later") << QStringList{"sayvowel", "ctest"}
                                << QStringList{"Form3", "Form6"};
    QTest::newRow("made earlier") << QStringList{"ctest", "sayvowel"}
                                  << QStringList{"Form6", "Form3"};
    QTest::newRow("again, from behind")
        << QStringList{"sayvowel", "ctest", "sayvowel"} << QStringList{"Form3", "Form6", "Form3"};
    QTest::newRow("after the main menu")
        << QStringList{"sayvowel", "menu", "tes"} << QStringList{"Form3", "miradole", "Form5"};
    QTest::newRow("the main menu at once") << QStringList{"sayvowel", "menu", "ctest", "sayvowel"}
                                           << QStringList{"", "miradole", "", "Form3"};
}

void StackingTest::openedWindowLiesOnTop()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, onTop);
    CourseFixture course;
    CourseFixture::click(Course::show<Form2>()->Command1);
    miradole *menu = Windows::existing<miradole>();
    QVERIFY(QTest::qWaitForWindowExposed(menu));

    for (qsizetype step = 0; step < steps.size(); ++step) {
        if (steps[step] == QLatin1String("menu"))
            Course::show<miradole>();
        else
            CourseFixture::choose(menu->findChild<QAction *>(steps[step]));
        if (!onTop[step].isEmpty())
            QTRY_COMPARE(onTopInTheMiddle(), onTop[step]);
    }
}

QTEST_MAIN(StackingTest)
#include "tst_stacking.moc"
