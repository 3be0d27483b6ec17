// SPDX-FileCopyrightText: 2027 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "x11display.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Asks the X server for atoms and window properties over the connection Qt already holds, waiting
// for each reply. Property reads first turn the name into an atom, then copy the value out of a
// reply that frees itself, so callers own plain Qt containers.
struct FreeReply
{
    // xcb allocates replies with malloc, so they need free, not delete.
    void operator()(void *reply) const { std::free(reply); }
};

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, FreeReply>;

PropertyReply propertyReply(xcb_window_t window, const char *name, xcb_atom_t type)
{
    // Up to 4 MiB of values: more than any icon or window list a test reads.
    return PropertyReply(xcb_get_property_reply(
        display(), xcb_get_property(display(), 0, window, atomNamed(name), type, 0, 1 << 20),
        nullptr));
}

} // namespace

xcb_connection_t *display()
{
    // Needs a QGuiApplication running on the xcb platform; on another the interface is null.
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(display())).data->root;
}

xcb_atom_t atomNamed(const char *name)
{
    // The 0 is only_if_exists: an unknown name gets a new atom rather than none.
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
        display(), xcb_intern_atom(display(), 0, quint16(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray propertyBytes(xcb_window_t window, const char *name, xcb_atom_t type)
{
    const PropertyReply reply = propertyReply(window, name, type);
    if (!reply)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

QList<quint32> property32(xcb_window_t window, const char *name, xcb_atom_t type)
{
    const PropertyReply reply = propertyReply(window, name, type);
    if (!reply || reply->format != 32)
        return {};
    const auto *value = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes make 3 values.
    return QList<quint32>(value, value + xcb_get_property_value_length(reply.get()) / 4);
}
