// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Colours of windows and controls, as RGB triples from the window designs.
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace Appearance {

// Sets up what the look of every window shares: the light colours and the
// 8-point face the windows were designed on, whatever the desktop's colour scheme
// and default font, since every window sets its own colours and sizes against them.
// Call once after the application object exists and the fonts are installed.
void install();

// The palette the windows were designed on.
QPalette designedPalette();

// Fills the widget's background with a colour (a window, label, box or button).
void setBackground(QWidget *widget, QColor colour);

// The colour of the widget's text.
void setTextColour(QWidget *widget, QColor colour);

} // namespace Appearance
