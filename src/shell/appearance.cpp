// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "appearance.h"

#include <QAbstractButton>
#include <QPalette>
#include <QPixmapCache>
#include <QWidget>

namespace Appearance {

namespace {

// The style keeps a picture of each control panel it draws, keyed by the
// palette, and every window has a palette of its own, made with the window:
// the pictures of a window that has closed are never drawn again, and the
// toolkit's 10 MB cache would fill up with them over a session. The open
// windows' pictures take well under this.
constexpr int styleCacheKilobytes = 1536;

} // namespace

void install()
{
    QPixmapCache::setCacheLimit(styleCacheKilobytes);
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
