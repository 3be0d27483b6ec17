// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Window layouts are given in twips, 1/1440 inch; the course draws them at 15
// twips to a logical pixel, so a layout keeps its proportions at any scale factor.
#pragma once

#include <QRect>

class QWidget;

namespace Twips {

constexpr int perPixel = 15;

// Twips to whole pixels, rounded to the nearest pixel.
constexpr int toPixels(int twips)
{
    return twips >= 0 ? (twips + perPixel / 2) / perPixel : -((-twips + perPixel / 2) / perPixel);
}

// Pixels to twips.
constexpr int fromPixels(int pixels)
{
    return pixels * perPixel;
}

constexpr QRect rect(int left, int top, int width, int height)
{
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

// Places a control inside its window.
void place(QWidget *control, int left, int top, int width, int height);

// Gives a window its designed size, grown where needed so that every one of its
// controls is fully visible.
void sizeWindow(QWidget *window, int width, int height);

// Moves a window to the middle of its screen, by its outer (framed) size.
void centreOnScreen(QWidget *window);

// Keeps a window that has a place of its own inside its screen's free area, by its
// outer size.
void keepOnScreen(QWidget *window);

} // namespace Twips
