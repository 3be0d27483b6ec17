// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows.h"

#include <QPointer>
#include <QWindow>
#include <unordered_map>

namespace Windows {

namespace {

std::unordered_map<std::type_index, QPointer<QWidget>> &registry()
{
    static std::unordered_map<std::type_index, QPointer<QWidget>> windows;
    return windows;
}

// Makes the window brought to the front last the active one, once it is on the
// screen. Left to the platform, an activation asked of a window not mapped yet
// (new, or minimized) is carried out whenever the map comes, even after another
// window has been brought to the front: the window manager then raises the
// earlier window over the later one and gives it the keyboard.
class Activation : public QObject
{
public:
    void request(QWidget *window)
    {
        QWindow *handle = window->windowHandle();
        if (handle->isExposed()) {
            waiting = nullptr;
            window->activateWindow();
            return;
        }
        waiting = window;
        handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            if (waiting && waiting->windowHandle() == watched) {
                QWidget *window = waiting;
                waiting = nullptr;
                window->activateWindow();
            }
        }
        return false;
    }

private:
    QPointer<QWidget> waiting;
};

// Takes a window out of the minimized state. One hidden while minimized keeps the
// window system's hint to come back minimized, and the platform, asked to restore
// it, maps it before changing that hint: the window manager takes it in minimized
// and restores it only when the window is shown. Its native window, which nothing
// shows, is made anew instead, in the normal state.
void restore(QWidget *window)
{
    if (QWindow *handle = window->windowHandle(); handle && !window->isVisible()) {
        handle->destroy();
        handle->setWindowStates(handle->windowStates() & ~Qt::WindowMinimized);
    }
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

} // namespace

namespace detail {

QWidget *find(std::type_index type)
{
    const auto found = registry().find(type);
    return found == registry().end() ? nullptr : found->second.data();
}

void adopt(std::type_index type, QWidget *window)
{
    // Closing from the title bar discards the window; its QPointer then reads null
    // and the next showing makes a new one.
    window->setAttribute(Qt::WA_DeleteOnClose);
    registry()[type] = window;
}

} // namespace detail

void present(QWidget *window)
{
    if (window->isMinimized())
        restore(window);
    window->show();
    window->raise();
    static Activation activation;
    activation.request(window);
}

void closeAll()
{
    auto windows = std::move(registry());
    registry().clear();
    for (auto &[type, window] : windows) {
        if (window) {
            window->hide();
            window->deleteLater();
        }
    }
}

} // namespace Windows
