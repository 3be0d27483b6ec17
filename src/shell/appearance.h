// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Colours of windows and controls, as RGB triples from the window designs.
#pragma once

#include <QColor>

class QWidget;

namespace Appearance {

// Sets up what the look of every window shares. Call once after the application
// object exists.
void install();

// Fills the widget's background with a colour (a window, label, box or button).
void setBackground(QWidget *widget, QColor colour);

// The colour of the widget's text.
void setTextColour(QWidget *widget, QColor colour);

} // namespace Appearance
