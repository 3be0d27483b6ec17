// The main menu's minimized animation on a real X display: every dot reaches the
// window system as a new icon, and no icon comes back to the course as an event
// that wakes it a second time.
#include "shell/miradole.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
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
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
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

// Counts the changes of a window's icon that the window system reports to the course.
class IconEvents : public QAbstractNativeEventFilter
{
public:
    explicit IconEvents(const QWidget *window)
        : window(xcb_window_t(window->winId())), atom(iconAtom())
    {}

    int count = 0;

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
            if (change->window == window && change->atom == atom)
                ++count;
        }
        return false;
    }

private:
    xcb_window_t window;
    xcb_atom_t atom;
};

} // namespace

class MinimizedIconTest : public QObject
{
    Q_OBJECT

private slots:
    void everyDotIsSentAndNoneComesBack();
};

void MinimizedIconTest::everyDotIsSentAndNoneComesBack()
{
    QVERIFY(qGuiApp->nativeInterface<QNativeInterface::QX11Application>());
    CourseFixture course;
    Windows::setPreparing(false);
    miradole *menu = Windows::show<miradole>();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    IconEvents events(menu);
    qApp->installNativeEventFilter(&events);

    menu->setWindowState(Qt::WindowMinimized);
    QVERIFY(menu->animating());
    // Clearing the course's own icon as the animation starts comes back once.
    QTest::qWait(150);
    events.count = 0;
    const QByteArray before = iconOf(menu);
    QTest::qWait(350);
    const QByteArray after = iconOf(menu);
    QVERIFY(!before.isEmpty());
    QVERIFY(after != before);
    QCOMPARE(events.count, 0);

    qApp->removeNativeEventFilter(&events);
    menu->setWindowState(Qt::WindowNoState);
    QVERIFY(!menu->animating());
    Windows::setPreparing(true);
}

QTEST_MAIN(MinimizedIconTest)
#include "tst_minimizedicon.moc"
