// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "twips.h"

#include "screenfit.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace Twips {

void place(QWidget *control, int left, int top, int width, int height)
{
    control->setGeometry(rect(left, top, width, height));
}

void sizeWindow(QWidget *window, int width, int height)
{
    // The designed sizes are outer sizes of a window with a frame; used as the
    // inner size they leave room for every control, and where one still reaches
    // past the edge the window grows to show it whole.
    QSize size(toPixels(width), toPixels(height));
    for (const QObject *child : window->children()) {
        if (const auto *control = qobject_cast<const QWidget *>(child);
            control && !control->isWindow())
            size = size.expandedTo(
                QSize(control->geometry().right() + 1, control->geometry().bottom() + 1));
    }
    window->resize(size);
}

namespace {

// Centres a window once, by the outer size known now, first fitting it to the
// screen's free area if it is larger. A panel of the desktop may take part of the
// screen: the window is kept clear of it where the free area holds it.
void placeInCentre(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    ScreenFit::fit(window);
    const QRect area = screen->geometry();
    const QRect free = screen->availableGeometry();
    const QSize outer = window->frameGeometry().size();
    const auto clear = [](int at, int length, int start, int room) {
        return length <= room ? qBound(start, at, start + room - length) : at;
    };
    window->move(
        clear(area.x() + (area.width() - outer.width()) / 2, outer.width(), free.x(), free.width()),
        clear(area.y() + (area.height() - outer.height()) / 2, outer.height(), free.y(),
              free.height()));
}

// The frame of a window that has never been shown is not known yet: the window is
// placed again when it is shown. A desktop's window manager puts its frame round
// a window only once the window is on the screen, before the window is first
// drawn there: then the window is placed once more, by its frame.
class PlaceWhenShown : public QObject
{
public:
    PlaceWhenShown(QWidget *window, void (*place)(QWidget *))
        : QObject(window), window(window), place(place)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window && event->type() == QEvent::Show) {
            place(window);
            if (isFramed())
                deleteLater();
            else
                window->windowHandle()->installEventFilter(this);
        } else if (watched == window && event->type() == QEvent::Hide) {
            deleteLater();
        } else if (watched != window && event->type() == QEvent::Expose &&
                   window->windowHandle()->isExposed()) {
            if (isFramed())
                place(window);
            deleteLater();
        }
        return false;
    }

private:
    bool isFramed() const { return window->frameGeometry().size() != window->size(); }

    QWidget *const window;
    void (*const place)(QWidget *);
};

} // namespace

void centreOnScreen(QWidget *window)
{
    placeInCentre(window);
    if (!window->isVisible())
        new PlaceWhenShown(window, placeInCentre);
}

void keepOnScreen(QWidget *window)
{
    ScreenFit::keepOnScreen(window);
    if (!window->isVisible())
        new PlaceWhenShown(window, ScreenFit::keepOnScreen);
}

} // namespace Twips
