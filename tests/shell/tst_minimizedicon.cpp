// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main menu's minimized animation on a real X display: the dots reach the
// window system as new icons, ten a second, and stop when the window is restored.
#include "course/course.h"
#include "course/miradole.h"
#include "support/coursefixture.h"

#include <QApplication>
#include <QSet>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

xcb_connection_t *display()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t iconAtom()
{
    const char *name = "_NET_WM_ICON";
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        display(), xcb_intern_atom(display(), 0, quint16(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The icon as the window system holds it.
QByteArray iconOf(const QWidget *window)
{
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(display(),
                               xcb_get_property(display(), 0, xcb_window_t(window->winId()),
                                                iconAtom(), XCB_ATOM_CARDINAL, 0, 1 << 20),
                               nullptr);
    if (!reply)
        return {};
    const QByteArray icon(static_cast<const char *>(xcb_get_property_value(reply)),
                          xcb_get_property_value_length(reply));
    std::free(reply);
    return icon;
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
