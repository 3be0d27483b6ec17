// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <QWidget>
#include <cmath>

namespace Fonts {

namespace {

const QString wideLatin = QStringLiteral("Wide Latin");
// Letters of the Unicode faces at this share of the size match the designed ones.
constexpr qreal tamilScale = 0.8;
// Room that a button's frame and a label's margin take from the text.
constexpr int frameRoom = 8;
constexpr qreal smallestPoints = 6;
constexpr qreal pointStep = 0.5;

// The installed family that stands in for each design face.
QHash<QString, QString> &installedFamilies()
{
    static QHash<QString, QString> families;
    return families;
}

// The first of the candidates that is installed; the first one when none is, so
// that the toolkit's own fallback takes over.
QString firstInstalled(const QStringList &candidates)
{
    // Asking for a family's styles looks at that family alone; hasFamily() would
    // read in every installed family first.
    for (const QString &family : candidates) {
        if (!QFontDatabase::styles(family).isEmpty())
            return family;
    }
    return candidates.first();
}

} // namespace

void install()
{
    // A font names the installed family itself rather than the design face with
    // substitutes: the toolkit looks up a whole fallback list for every font that
    // has substitutes, which made each new font size cost milliseconds.
    //
    // Unicode Tamil faces from Debian, best first. The first keeps its line height
    // close to its point size, as the designed Tamil boxes expect.
    const QString sans =
        firstInstalled({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    installedFamilies() = {
        {tamilFace,
         firstInstalled({QStringLiteral("Noto Sans Tamil"), QStringLiteral("Lohit Tamil"),
                         QStringLiteral("Samyak Tamil")})},
        {QStringLiteral("MS Sans Serif"), sans},
        {QStringLiteral("Arial"), sans},
        {wideLatin,
         firstInstalled({QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif")})},
    };
}

QString family(const QString &face)
{
    return installedFamilies().value(face, face);
}

QFont font(const QString &face, qreal points, bool bold)
{
    QFont font(family(face));
    font.setPointSizeF(face == tamilFace ? points * tamilScale : points);
    font.setBold(bold);
    // The wide display face has no counterpart here; a widened serif stands in.
    if (face == wideLatin)
        font.setStretch(QFont::Expanded);
    return font;
}

QFont tamilOnly(qreal points, bool bold)
{
    QFont font = tamil(points, bold);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QFont tamilLetters(qreal points, bool bold)
{
    // A few sizes are asked for, each by several windows.
    static QHash<std::pair<qreal, bool>, QFont> made;
    const auto found = made.constFind({points, bold});
    if (found != made.constEnd())
        return *found;
    // க is all main body: the height of its ink above the baseline is the body's.
    const QString allBody = QStringLiteral("\u0B95");
    const auto body = [&](const QFont &font) {
        return -QFontMetricsF(font).tightBoundingRect(allBody).top();
    };
    QFont font = tamilOnly(points, bold);
    const qreal designed = body(font);
    if (designed > 0 && designed < letterBodyPixels) {
        // The body grows with the size almost in proportion; a step or two more
        // makes up for the whole pixels in which it is drawn.
        font.setPointSizeF(std::ceil(font.pointSizeF() * letterBodyPixels / designed / pointStep) *
                           pointStep);
        while (body(font) < letterBodyPixels && font.pointSizeF() < 4 * points)
            font.setPointSizeF(font.pointSizeF() + pointStep);
    }
    made.insert({points, bold}, font);
    return font;
}

void fit(QWidget *control, const QString &text)
{
    QFont font = control->font();
    const qreal room =
        control->width() - (qobject_cast<QAbstractButton *>(control) ? frameRoom : 0);
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    if (width <= room)
        return;
    // A text's width grows with the size almost in proportion: start from the
    // proportional size and step down from there, so only a size or two are tried.
    const qreal points = std::floor(font.pointSizeF() * room / width / pointStep) * pointStep;
    font.setPointSizeF(qMax(points, smallestPoints));
    while (font.pointSizeF() > smallestPoints && QFontMetricsF(font).horizontalAdvance(text) > room)
        font.setPointSizeF(qMax(font.pointSizeF() - pointStep, smallestPoints));
    control->setFont(font);
}

} // namespace Fonts
