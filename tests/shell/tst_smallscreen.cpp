// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// On a small screen, or at a large scale factor, every window stands wholly on the
// screen, frame and title bar included, and every control can still be reached:
// with Tab, with the mouse wheel and the scroll bars, and a picture dragged in a
// scrolled window lands under the pointer. Run on desktops of 1024x768 at scale 1
// and 1366x768 at scale 2.
#include "advanced/story1.h"
#include "intermediate/fillin.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

QScrollBar *scrollBar(const QWidget *window, const char *name)
{
    auto *bar = window->findChild<QScrollBar *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    return bar && bar->isVisible() ? bar : nullptr;
}

// The part of a window that its scroll bars leave for its controls.
QRect view(const QWidget *window)
{
    QRect seen = window->rect();
    if (const QScrollBar *bar = scrollBar(window, "VerticalScroll"))
        seen.setRight(bar->x() - 1);
    if (const QScrollBar *bar = scrollBar(window, "HorizontalScroll"))
        seen.setBottom(bar->y() - 1);
    return seen;
}

// Whether a control is wholly in sight: inside its window's view, and on the screen.
bool inView(const QWidget *control)
{
    const QWidget *window = control->window();
    const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
    return view(window).contains(QRect(control->mapTo(window, QPoint(0, 0)), control->size())) &&
           window->screen()->availableGeometry().contains(onScreen);
}

// Turns the mouse wheel over a window's background, one notch.
void turnWheel(QWidget *window, int notches)
{
    const QPointF at(2, 2);
    QWheelEvent wheel(at, window->mapToGlobal(at), {}, QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window, &wheel);
}

// Every window of the course, shown and framed by the window manager.
QWidgetList shownWindows()
{
    const QWidgetList windows = CourseFixture::showEveryWindow();
    for (QWidget *window : windows) {
        if (!QTest::qWaitForWindowExposed(window) ||
            !QTest::qWaitFor([&] { return window->frameGeometry() != window->geometry(); }))
            qWarning("%s was not framed", qPrintable(window->objectName()));
    }
    QTest::qWait(100); // the last placing, once framed
    return windows;
}

} // namespace

class SmallScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void theScreenIsSmall();
    void everyWindowStandsOnTheScreen();
    void tabBringsEveryControlIntoView();
    void theWheelReachesTheFarthestControl();
    void aPictureDroppedInAScrolledWindowLandsUnderThePointer();
};

void SmallScreenTest::theScreenIsSmall()
{
    const QSize area = QApplication::primaryScreen()->availableGeometry().size();
    QVERIFY2(area.height() <= 768,
             qPrintable(QStringLiteral("%1x%2").arg(area.width()).arg(area.height())));
}

void SmallScreenTest::everyWindowStandsOnTheScreen()
{
    CourseFixture course;
    for (const QWidget *window : shownWindows()) {
        const QRect area = window->screen()->availableGeometry();
        QVERIFY2(area.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 on %6x%7")
                                .arg(window->objectName())
                                .arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())
                                .arg(area.width())
                                .arg(area.height())));
    }
}

void SmallScreenTest::tabBringsEveryControlIntoView()
{
    CourseFixture course;
    for (QWidget *window : shownWindows()) {
        window->raise();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        for (QWidget *control : window->findChildren<QWidget *>()) {
            if (!control->isVisibleTo(window) || !(control->focusPolicy() & Qt::TabFocus) ||
                !control->isEnabled())
                continue;
            control->setFocus(Qt::TabFocusReason);
            QVERIFY2(inView(control),
                     qPrintable(window->objectName() + '.' + control->objectName()));
        }
    }
}

void SmallScreenTest::theWheelReachesTheFarthestControl()
{
    CourseFixture course;
    shownWindows();
    auto *story = Windows::existing<storyfrm>();
    QPushButton *quit = story->Command1;
    for (int turn = 0; turn < 50 && !inView(quit); ++turn)
        turnWheel(story, -1);
    QVERIFY(inView(quit));
    QSignalSpy left(story, &Exercise::left);
    CourseFixture::click(quit);
    QCOMPARE(left.count(), 1);
}

void SmallScreenTest::aPictureDroppedInAScrolledWindowLandsUnderThePointer()
{
    CourseFixture course;
    shownWindows();
    auto *window = Windows::existing<fillin>();
    window->raise();
    window->activateWindow();
    if (!scrollBar(window, "VerticalScroll"))
        QSKIP("the fill-in window fits this screen");
    turnWheel(window, -1);
    QLabel *picture = window->Picture1;
    QVERIFY(inView(picture));
    const QPoint grab(4, 4);
    const QPoint start = picture->pos() + grab;
    const QPoint drop = start + QPoint(30, 10);
    QWindow *surface = window->windowHandle();
    QTest::mousePress(surface, Qt::LeftButton, {}, start);
    QTest::mouseMove(surface, (start + drop) / 2);
    QTest::mouseMove(surface, drop);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, drop);
    // Placed in whole twips, so within a pixel of the pointer.
    QVERIFY2((picture->pos() - (drop - grab)).manhattanLength() <= 1,
             qPrintable(QStringLiteral("at %1,%2, dropped at %3,%4")
                            .arg(picture->x())
                            .arg(picture->y())
                            .arg(drop.x() - grab.x())
                            .arg(drop.y() - grab.y())));
}

QTEST_MAIN(SmallScreenTest)
#include "tst_smallscreen.moc"
