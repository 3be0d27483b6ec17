// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#include <QByteArray>
#include <QList>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

// Measures the time from spawning a program to its first window showing a colour other than black.
// One X connection listens on the root window; timeToFirstWindow spawns the command, picks the
// first mapped window that is not override-redirect, then samples one pixel until it is coloured.
// The child is killed and reaped before the result is returned, and the window's destruction is
// awaited for up to two seconds, so that runs can follow one another.
extern char **environ;

namespace {

std::int64_t now()
{
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return std::int64_t(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// Until its first paint a new window shows the black of the screen behind it.
bool painted(xcb_connection_t *c, xcb_window_t window)
{
    // Asking for the reply also sends the request, so each call costs a round trip to the display.
    // A window that is already gone gives no reply and counts as unpainted.
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 2, 2, 1, 1, ~0u);
    xcb_get_image_reply_t *reply = xcb_get_image_reply(c, cookie, nullptr);
    if (!reply)
        return false;
    const uint8_t *data = xcb_get_image_data(reply);
    const int length = xcb_get_image_data_length(reply);
    bool coloured = false;
    for (int i = 0; i < length && i < 3; ++i)
        coloured = coloured || data[i] != 0;
    std::free(reply);
    return coloured;
}

} // namespace

struct DisplayWatch::Connection
{
    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;

    // The next event, waiting up to the deadline; null when it has passed.
    xcb_generic_event_t *next(std::int64_t deadline)
    {
        for (;;) {
            // Queued events come first, so one that has already arrived is returned even after the
            // deadline.
            if (xcb_generic_event_t *event = xcb_poll_for_event(c))
                return event;
            const std::int64_t left = deadline - now();
            if (left <= 0 || xcb_connection_has_error(c))
                return nullptr;
            pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
            // Rounded up: with 400000 ns left the division gives 0, and a zero timeout would spin
            // instead of sleeping.
            poll(&fd, 1, int(left / 1000000) + 1);
        }
    }
};

DisplayWatch::DisplayWatch() : connection(std::make_unique<Connection>())
{
    int screenNumber = 0;
    connection->c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection->c))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection->c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    connection->root = screens.data->root;
    // Hear of every window mapped on the screen.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection->c, connection->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection->c);
}

DisplayWatch::~DisplayWatch()
{
    if (connection->c)
        xcb_disconnect(connection->c);
}

bool DisplayWatch::isOpen() const
{
    return connection->c && !xcb_connection_has_error(connection->c) && connection->root;
}

double DisplayWatch::timeToFirstWindow(const QStringList &command)
{
    if (!isOpen() || command.isEmpty())
        return -1;
    QList<QByteArray> arguments;
    for (const QString &argument : command)
        arguments.append(argument.toLocal8Bit());
    // These pointers reach into the byte arrays above, which must stay alive and unchanged until
    // the spawn.
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    xcb_connection_t *c = connection->c;
    // A map event left from an earlier run would otherwise be taken for the new program's window.
    while (xcb_generic_event_t *stale = xcb_poll_for_event(c))
        std::free(stale);

    const std::int64_t start = now();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the first argument has to be a path to the program.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;

    const std::int64_t deadline = start + 20'000'000'000;
    xcb_window_t window = 0;
    double shownMs = -1;
    while (!window) {
        xcb_generic_event_t *event = connection->next(deadline);
        if (!event)
            break;
        // The top bit only marks events sent by another client, so it is masked off.
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if (!map->override_redirect)
                window = map->window;
        }
        std::free(event);
    }
    // Shares its deadline with the wait above; if that runs out, shownMs stays -1.
    while (window && now() < deadline) {
        if (painted(c, window)) {
            shownMs = double(now() - start) / 1e6;
            break;
        }
        usleep(200);
    }

    // Reached after a timeout too, so the child never outlives the call once it has been spawned.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    // Let the display take the window down before the next program starts.
    const std::int64_t settled = now() + 2'000'000'000;
    while (window) {
        xcb_generic_event_t *event = connection->next(settled);
        if (!event)
            break;
        // Worked out before the event is freed, because it reads the window from it.
        const bool gone = (event->response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
                          reinterpret_cast<xcb_destroy_notify_event_t *>(event)->window == window;
        std::free(event);
        if (gone)
            break;
    }
    return shownMs;
}
