// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "appearance.h"

#include "fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPixmapCache>
#include <QToolTip>
#include <QWidget>

namespace Appearance {

namespace {

// The style keeps a picture of each control panel it draws, keyed by the
// palette, and every window has a palette of its own, made with the window:
// the pictures of a window that has closed are never drawn again, and the
// toolkit's 10 MB cache would fill up with them over a session. The open
// windows' pictures take well under this.
constexpr int styleCacheKilobytes = 1536;

void setInEveryGroup(QPalette &palette, QPalette::ColorRole role, QColor colour)
{
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, colour);
}

} // namespace

QPalette designedPalette()
{
    // Light grey panels, white boxes, black text: what the toolkit shows with no
    // desktop theme, which every window's own colours are chosen against.
    QPalette palette(QColor(239, 239, 239));
    setInEveryGroup(palette, QPalette::Midlight, QColor(202, 202, 202));
    setInEveryGroup(palette, QPalette::Mid, QColor(184, 184, 184));
    setInEveryGroup(palette, QPalette::Dark, QColor(159, 159, 159));
    setInEveryGroup(palette, QPalette::Shadow, QColor(118, 118, 118));
    setInEveryGroup(palette, QPalette::Highlight, QColor(48, 140, 198));
    setInEveryGroup(palette, QPalette::HighlightedText, Qt::white);
    setInEveryGroup(palette, QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    setInEveryGroup(palette, QPalette::ToolTipBase, QColor(255, 255, 220));
    setInEveryGroup(palette, QPalette::ToolTipText, Qt::black);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Dark})
        palette.setColor(QPalette::Disabled, role, QColor(190, 190, 190));
    palette.setColor(QPalette::Disabled, QPalette::Shadow, QColor(177, 177, 177));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    return palette;
}

void install()
{
    QPixmapCache::setCacheLimit(styleCacheKilobytes);
    // Setting the application's palette and font drops the ones the desktop's theme
    // gives single kinds of control (buttons, menus, labels) as well.
    const QPalette palette = designedPalette();
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
    // Controls the designs give no font of their own use the 8-point sans face.
    QApplication::setFont(Fonts::font(QStringLiteral("MS Sans Serif"), 8, false));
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
