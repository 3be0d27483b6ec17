// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The course's top-level windows, one of each class, made when first shown and
// from then on only shown and hidden, so that each keeps its state. A window that
// the learner closes from its title bar is discarded, and the next showing makes
// it anew. This registry is the one owner of the windows.
#pragma once

#include <QWidget>
#include <typeindex>

namespace Windows {

namespace detail {
QWidget *find(std::type_index type);
void adopt(std::type_index type, QWidget *window);
} // namespace detail

// The window of this class, if it has been made and not discarded since.
template <typename Window> Window *existing()
{
    return static_cast<Window *>(detail::find(typeid(Window)));
}

// Takes a new window of this class into the registry.
template <typename Window> void adopt(Window *window)
{
    detail::adopt(typeid(Window), window);
}

// Shows a window modeless and brings it to the front.
void present(QWidget *window);

// Discards every window, shown or hidden.
void closeAll();

} // namespace Windows
