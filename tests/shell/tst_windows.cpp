// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening the exercises as a learner does: the window opened is the one in front,
// in the middle of the screen (the picture story at its own place, beside the
// story), it loads its content once, at its first showing, and opening it plays and
// says nothing. A window closed from its title bar is made anew the next time.
#include "advanced/story1.h"
#include "course/course.h"
#include "course/miradole.h"
#include "shell/twips.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Opens an exercise the way a learner does; the picture story from the reading.
QWidget *open(miradole *menu, const QString &command)
{
    if (command == QLatin1String("picture")) {
        open(menu, QStringLiteral("read"));
        CourseFixture::click(Windows::existing<storyfrm>()->Command9);
    } else {
        CourseFixture::choose(menu->findChild<QAction *>(command));
    }
    // Each opens one window, the one the learner sees.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && exerciseWindowNames().contains(window->objectName()) &&
            (command != QLatin1String("picture") || window->objectName() == "Form1"))
            return window;
    }
    return nullptr;
}

} // namespace

class WindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void openedWindowIsInFront_data();
    void openedWindowIsInFront();
    void loadRunsAtTheFirstShowingOnly();
    void closedWindowIsMadeAnew();
};

void WindowsTest::openedWindowIsInFront_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    const std::pair<const char *, const char *> commands[] = {
        {"sayvowel", "Form3"}, {"tes", "Form5"},        {"consonant", "Form4"},
        {"ctest", "Form6"},    {"makes", "mks"},        {"Adjectives", "fillin"},
        {"read", "storyfrm"},  {"discourse", "discrs"}, {"picture", "Form1"}};
    for (const auto &[command, window] : commands)
        QTest::newRow(command) << QString::fromLatin1(command) << QString::fromLatin1(window);
}

void WindowsTest::openedWindowIsInFront()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    CourseFixture course;
    miradole *menu = Course::show<miradole>();
    course.recorder.log.clear();

    QWidget *opened = open(menu, command);
    QVERIFY(opened);
    QCOMPARE(opened->objectName(), window);
    QTRY_COMPARE(QApplication::activeWindow(), opened);
    if (window == QLatin1String("Form1"))
        QCOMPARE(opened->pos(), QPoint(Twips::toPixels(1050), Twips::toPixels(885)));
    else
        QVERIFY(isCentred(opened));
    QVERIFY(!opened->windowIcon().isNull());
    QCOMPARE(course.recorder.log, QStringList());
    QVERIFY(menu->isVisible());
}

void WindowsTest::loadRunsAtTheFirstShowingOnly()
{
    CourseFixture course;
    miradole *menu = Course::show<miradole>();
    // Nothing is read before the learner asks for the window...
    course.removeContentFile(QStringLiteral("konjcam.bmp"));
    QCoreApplication::processEvents();
    QCOMPARE(course.recorder.fatalErrors, QStringList());
    QWidget *window = open(menu, QStringLiteral("Adjectives"));
    QCOMPARE(course.recorder.fatalErrors, QStringList(QStringLiteral("c:\\tamildir\\konjcam.bmp")));

    // ...and a window hidden and shown again keeps what it loaded.
    course.recorder.clear();
    window->hide();
    QCOMPARE(open(menu, QStringLiteral("Adjectives")), window);
    QCOMPARE(course.recorder.fatalErrors, QStringList());
}

void WindowsTest::closedWindowIsMadeAnew()
{
    CourseFixture course;
    miradole *menu = Course::show<miradole>();
    QPointer<QWidget> first = open(menu, QStringLiteral("tes"));
    QVERIFY(first);

    first->close();
    CourseFixture::settle();
    QVERIFY(first.isNull());

    QWidget *second = open(menu, QStringLiteral("tes"));
    QVERIFY(second);
    QCOMPARE(second->objectName(), QStringLiteral("Form5"));
    QVERIFY(second->isVisible());
    QVERIFY(isCentred(second));
}

QTEST_MAIN(WindowsTest)
#include "tst_windows.moc"
