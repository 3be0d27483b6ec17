// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "twips.h"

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

// Centres a window once, by the outer size known now.
void placeInCentre(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = window->frameGeometry().size();
    window->move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
}

// The frame of a window that has never been shown is not known yet: the window is
// centred again when it is shown. A desktop's window manager puts its frame round
// a window only once the window is on the screen, before the window is first
// drawn there: then the window is centred once more, by its frame.
class CentreWhenShown : public QObject
{
public:
    explicit CentreWhenShown(QWidget *window) : QObject(window), window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window && event->type() == QEvent::Show) {
            placeInCentre(window);
            if (isFramed())
                deleteLater();
            else
                window->windowHandle()->installEventFilter(this);
        } else if (watched == window && event->type() == QEvent::Hide) {
            deleteLater();
        } else if (watched != window && event->type() == QEvent::Expose &&
                   window->windowHandle()->isExposed()) {
            if (isFramed())
                placeInCentre(window);
            deleteLater();
        }
        return false;
    }

private:
    bool isFramed() const { return window->frameGeometry().size() != window->size(); }

    QWidget *const window;
};

} // namespace

void centreOnScreen(QWidget *window)
{
    placeInCentre(window);
    if (!window->isVisible())
        new CentreWhenShown(window);
}

} // namespace Twips
