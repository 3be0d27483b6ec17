// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows.h"

#include <QPointer>
#include <unordered_map>

namespace Windows {

namespace {

std::unordered_map<std::type_index, QPointer<QWidget>> &registry()
{
    static std::unordered_map<std::type_index, QPointer<QWidget>> windows;
    return windows;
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
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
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
