#include "appearance.h"

#include <QAbstractButton>
#include <QPalette>
#include <QPixmapCache>
#include <QWidget>

namespace Appearance {

void install()
{
    // The style keeps every button panel and box frame it has drawn, at each size
    // and state, as a picture to copy at the next paint. Drawing one again takes
    // microseconds, and the windows' many controls of many sizes would keep most
    // of a megabyte of such pictures.
    QPixmapCache::setCacheLimit(0);
}

void setBackground(QWidget *widget, QColor colour)
{
    QPalette palette = widget->palette();
    if (qobject_cast<QAbstractButton *>(widget)) {
        palette.setColor(QPalette::Button, colour);
    } else {
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::Base, colour);
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

void setTextColour(QWidget *widget, QColor colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

} // namespace Appearance
