// Window lifecycle. Each window of the course is created, and runs its load
// handling, the first time it is shown; from then on it is only shown and hidden,
// so it keeps its state. A window that the learner closes from its title bar is
// discarded, and the next show creates it anew. This registry is the one owner of
// the course's top-level windows.
#pragma once

#include <QWidget>
#include <typeindex>

namespace Windows {

namespace detail {
QWidget *find(std::type_index type);
void adopt(std::type_index type, QWidget *window);
} // namespace detail

// Shows a window modeless and brings it to the front.
void present(QWidget *window);

// The window of this class, if it exists now.
template <typename Window> Window *existing()
{
    return static_cast<Window *>(detail::find(typeid(Window)));
}

// Shows the window of this class, creating it (and so running its load) first if needed.
template <typename Window> Window *show()
{
    Window *window = existing<Window>();
    if (!window) {
        window = new Window;
        detail::adopt(typeid(Window), window);
    }
    present(window);
    return window;
}

// Discards every window, shown or hidden.
void closeAll();

} // namespace Windows
