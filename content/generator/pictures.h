// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures drawn as SVG, rendered at exactly the pixel size of the picture box
// that shows them (a picture box shows its picture unscaled), and the course
// icon with one image per size, so each size is drawn sharp rather than scaled.
#pragma once

#include <QList>
#include <QSize>
#include <QString>

// Renders the SVG onto an opaque white ground and saves it as a BMP.
bool writeBitmap(const QString &svgPath, QSize size, const QString &bmpPath, QString *error);

struct IconImage
{
    QString svgPath; // the drawing for this size: small sizes get a drawing of their own
    int size = 0;    // width and height in pixels
};

// Renders one square image per entry into one .ico file.
bool writeIcon(const QList<IconImage> &images, const QString &icoPath, QString *error);
