// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows name their fonts by the faces they were designed with: the Tamil
// display face "TAMILNET" and the Latin faces "MS Sans Serif", "Arial" and
// "Wide Latin". These are mapped once, at start-up, onto fonts that Debian ships,
// so that every window can keep naming the face it was designed with.
#pragma once

#include <QFont>
#include <QString>

class QWidget;

namespace Fonts {

inline const QString tamilFace = QStringLiteral("TAMILNET");

// Finds the installed family for each design face. Call once after the
// application object exists.
void install();

// The installed family that draws a design face.
QString family(const QString &face);

// A font of a design face, at a size in points.
QFont font(const QString &face, qreal points, bool bold);

// The Tamil display face at a design size in points. Unicode Tamil faces draw
// their letters larger for the size than the 8-bit display face the windows were
// designed with, so the size is scaled to give letters of the designed size.
inline QFont tamil(qreal points, bool bold)
{
    return font(tamilFace, points, bold);
}

// The Tamil display face for a text made only of Tamil letters (with spaces and
// the face's punctuation) that the learner does not type into: drawn without
// fallback fonts. A Tamil face has no Latin letters, so with fallbacks it takes one
// font engine to measure a text and another to draw it; without, one does both.
QFont tamilOnly(qreal points, bool bold);

// Letters stand taller than this, in pixels at scale 1, wherever a learner has to
// tell one from another: their main body, the part that stands on the baseline
// (the whole of a letter such as க; the tails some letters hang below it left out).
inline constexpr int letterBodyPixels = 16;

// The Tamil display face for single letters to be told apart at a glance: as
// tamilOnly, and larger where needed to give the letters' main body
// letterBodyPixels.
QFont tamilLetters(qreal points, bool bold);

// Shrinks a control's font, where needed, until a one-line text fits the control's
// width, so that a caption is never cut off.
void fit(QWidget *control, const QString &text);

} // namespace Fonts
