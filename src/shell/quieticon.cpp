#include "quieticon.h"

#include <QGuiApplication>
#include <QIcon>
#include <cstdlib>
#include <xcb/xcb.h>

QuietIcon::QuietIcon(QWindow *window) : window(window)
{
    // Other platforms may answer for X too (the offscreen one does), without a display.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection() ||
        !window->handle())
        return;
    xcb_connection_t *display = x11->connection();
    xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
        display, xcb_get_window_attributes(display, xcb_window_t(window->winId())), nullptr);
    if (!attributes)
        return;
    connection = display;
    watched = attributes->your_event_mask;
    std::free(attributes);
}

void QuietIcon::set(const QIcon &icon)
{
    if (!window)
        return;
    if (!connection) {
        window->setIcon(icon);
        return;
    }
    const xcb_window_t id = xcb_window_t(window->winId());
    const quint32 quiet = watched & ~quint32(XCB_EVENT_MASK_PROPERTY_CHANGE);
    // The toolkit writes the icon on the same connection, so in this order.
    xcb_grab_server(connection);
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &quiet);
    window->setIcon(icon);
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &watched);
    xcb_ungrab_server(connection);
    xcb_flush(connection);
}
