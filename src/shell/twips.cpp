#include "twips.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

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

void moveToCentre(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = window->frameGeometry().size();
    window->move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
}

// The frame of a window that has never been shown is not known yet; once it is
// shown the window is centred again by its real outer size.
class CentreWhenShown : public QObject
{
public:
    explicit CentreWhenShown(QWidget *window) : QObject(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            moveToCentre(static_cast<QWidget *>(watched));
            deleteLater();
        }
        return false;
    }
};

} // namespace

void centreOnScreen(QWidget *window)
{
    moveToCentre(window);
    if (!window->isVisible())
        new CentreWhenShown(window);
}

} // namespace Twips
