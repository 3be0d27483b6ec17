// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main menu's minimized animation on a real X display: the dots reach the
// window system as new icons, ten a second, and stop when the window is restored.
#include "course/course.h"
#include "course/miradole.h"
#include "support/coursefixture.h"
#include "support/x11display.h"

#include <QApplication>
#include <QSet>
#include <QTest>

namespace {

// The icon as the window system holds it.
QByteArray iconOf(const QWidget *window)
{
    return propertyBytes(xcb_window_t(window->winId()), "_NET_WM_ICON", XCB_ATOM_CARDINAL);
}

} // namespace

class MinimizedIconTest : public QObject
{
    Q_OBJECT

private slots:
    void dotsReachTheWindowSystem();
};

void MinimizedIconTest::dotsReachTheWindowSystem()
{
    QVERIFY(qGuiApp->nativeInterface<QNativeInterface::QX11Application>());
    CourseFixture course;
    miradole *menu = Course::show<miradole>();
    QVERIFY(QTest::qWaitForWindowExposed(menu));

    menu->setWindowState(Qt::WindowMinimized);
    QVERIFY(menu->animating());
    // A dot every 100 ms: over a second the icon changes again and again. (Not at
    // every dot: one of the background's colour, or over a dot of its own colour,
    // leaves it as it was.)
    QSet<QByteArray> icons;
    for (int look = 0; look < 10; ++look) {
        QTest::qWait(100);
        const QByteArray icon = iconOf(menu);
        QVERIFY(!icon.isEmpty());
        icons.insert(icon);
    }
    QVERIFY2(icons.size() >= 5, qPrintable(QString::number(icons.size())));

    menu->setWindowState(Qt::WindowNoState);
    QVERIFY(!menu->animating());
    // No dot after that: the icon stays as it is.
    QTest::qWait(100);
    const QByteArray restored = iconOf(menu);
    QTest::qWait(350);
    QCOMPARE(iconOf(menu), restored);
}

QTEST_MAIN(MinimizedIconTest)
#include "tst_minimizedicon.moc"
