// Window lifecycle. Each window of the course runs its load handling the first
// time it is shown; from then on it is only shown and hidden, so it keeps its
// state. A window that the learner closes from its title bar is discarded, and the
// next show makes it anew. This registry is the one owner of the course's
// top-level windows.
//
// Making a window with all its text laid out takes several times longer than
// putting it on the screen, so windows can be made ahead, hidden, while the
// learner reads the one in front of them; their load still runs when they are
// first shown.
#pragma once

#include <QWidget>
#include <functional>
#include <typeindex>

namespace Windows {

namespace detail {
QWidget *find(std::type_index type);
QWidget *takePrepared(std::type_index type);
void adopt(std::type_index type, QWidget *window);
void prepareLater(std::type_index type, std::function<QWidget *()> make);
} // namespace detail

// Shows a window modeless and brings it to the front.
void present(QWidget *window);

// The window of this class, if it has been shown and not discarded since.
template <typename Window> Window *existing()
{
    return static_cast<Window *>(detail::find(typeid(Window)));
}

// Shows the window of this class; on its first showing it is made (or taken ready
// made) and runs its load.
template <typename Window> Window *show()
{
    Window *window = existing<Window>();
    if (!window) {
        QWidget *prepared = detail::takePrepared(typeid(Window));
        window = prepared ? static_cast<Window *>(prepared) : new Window;
        detail::adopt(typeid(Window), window);
        window->load();
    }
    present(window);
    return window;
}

// Makes the window of this class ahead of its first showing, one window at a time
// once the windows on the screen have painted; again after the learner discards it.
template <typename Window> void prepare()
{
    detail::prepareLater(typeid(Window), [] { return new Window; });
}

// Whether windows are made ahead; on unless turned off. Tests that follow a window
// step by step turn it off, so that every window is made when it is shown.
void setPreparing(bool on);

// Discards every window, shown, hidden or made ahead.
void closeAll();

} // namespace Windows
