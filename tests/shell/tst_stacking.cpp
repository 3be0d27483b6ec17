// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window the learner opens lies on top of the course's other windows on the
// screen, whatever order the windows were opened in: run on a
// desktop with a window manager, and on a bare display, where nothing but the
// course stacks its windows. On the desktop, a window left while minimized comes
// back as a window on the screen, not minimized.
#include "beginning/vowels.h"
#include "course/about.h"
#include "course/course.h"
#include "course/miradole.h"
#include "shell/windows.h"
#include "support/coursefixture.h"
#include "support/x11display.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <xcb/xcb.h>

namespace {

// The course's window that the display shows in the middle of the screen, where
// the centred windows overlap.
QString onTopInTheMiddle()
{
    const QWidget *window =
        QApplication::topLevelAt(QGuiApplication::primaryScreen()->geometry().center());
    return window ? window->objectName() : QString();
}

// Every window the course shows is on the screen. Until then the window manager
// has not yet carried out all that was asked of it, and what lies on top may still
// change either way: a window opened but not yet mapped leaves the one beneath in
// front for a moment.
bool shownWindowsOnScreen()
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    return std::all_of(windows.begin(), windows.end(), [](const QWidget *window) {
        return !window->isVisible() || window->isMinimized() || window->windowHandle()->isExposed();
    });
}

// Whether a window manager has taken over the display, as it says on the root window.
bool windowManagerRuns()
{
    return !property32(rootWindow(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).isEmpty();
}

// How often the window manager sets a window's state (WM_STATE), as far as the
// course hears of it: once as it takes the window in, and once more each time it
// minimizes or restores it.
class WindowStateChanges : public QAbstractNativeEventFilter
{
public:
    explicit WindowStateChanges(const QWidget *window) : window(window)
    {
        qApp->installNativeEventFilter(this);
    }
    ~WindowStateChanges() override { qApp->removeNativeEventFilter(this); }

    int count = 0;

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        // The window the course shows, whichever native window it has at the time.
        if (change->atom == wmState && change->state == XCB_PROPERTY_NEW_VALUE &&
            change->window == xcb_window_t(window->internalWinId()))
            ++count;
        return false;
    }

private:
    const QWidget *const window;
    const xcb_atom_t wmState = atomNamed("WM_STATE");
};

} // namespace

class StackingTest : public QObject
{
    Q_OBJECT

private slots:
    void openedWindowLiesOnTop_data();
    void openedWindowLiesOnTop();
    void windowLeftMinimizedComesBackOnScreen();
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
        if (onTop[step].isEmpty())
            continue;
        QTRY_VERIFY(shownWindowsOnScreen());
        QTRY_COMPARE(onTopInTheMiddle(), onTop[step]);
    }
}

// A window left while minimized (its Quit pressed through the accessibility
// interface, say) and opened again is taken in by the window manager as a window
// on the screen, not minimized to be restored a moment later. Whether the window
// manager reads the window's hints before the course has changed them is up to
// its timing: a few rounds show it.
void StackingTest::windowLeftMinimizedComesBackOnScreen()
{
    if (!windowManagerRuns())
        QSKIP("nothing minimizes a window on a bare display");
    CourseFixture course;
    CourseFixture::click(Course::show<Form2>()->Command1);
    miradole *menu = Windows::existing<miradole>();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    for (int round = 1; round <= 20; ++round) {
        CourseFixture::choose(menu->sayvowel);
        Form3 *chart = Windows::existing<Form3>();
        QVERIFY(QTest::qWaitForWindowExposed(chart));
        chart->setWindowState(chart->windowState() | Qt::WindowMinimized);
        QTRY_VERIFY(!chart->windowHandle()->isExposed());
        CourseFixture::click(chart->Command2);
        QVERIFY(!chart->isVisible());

        WindowStateChanges changes(chart);
        CourseFixture::choose(menu->sayvowel);
        QVERIFY(QTest::qWaitForWindowExposed(chart));
        QVERIFY(!chart->isMinimized());
        QVERIFY2(changes.count <= 1,
                 qPrintable(QStringLiteral("round %1: the window manager took the window in "
                                           "minimized and restored it")
                                .arg(round)));
        QTRY_COMPARE(onTopInTheMiddle(), QStringLiteral("Form3"));
    }
}

QTEST_MAIN(StackingTest)
#include "tst_stacking.moc"
