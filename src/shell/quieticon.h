// A window's icon changed many times a second, as the main menu's minimized
// animation changes it for every dot. The X window system tells each client that
// watches a window's properties of every change to them, the window's own client
// too, and the toolkit watches its windows' properties for the state changes the
// desktop makes: every new icon would come back as an event, waking the toolkit's
// event reader and then the program, twice for each dot. The icon is therefore
// written while the window's own client is not listening, with the display held
// for that moment so that no change made by another client is missed.
#pragma once

#include <QPointer>
#include <QWindow>

class QIcon;
struct xcb_connection_t;

class QuietIcon
{
public:
    // Reads which events the toolkit watches for on the window; on other window
    // systems than X, or before the window exists there, the icon is set as usual.
    explicit QuietIcon(QWindow *window);

    void set(const QIcon &icon);

private:
    QPointer<QWindow> window;
    xcb_connection_t *connection = nullptr;
    quint32 watched = 0;
};
