// The windows name their fonts by the faces they were designed with: the Tamil
// display face "TAMILNET" and the Latin faces "MS Sans Serif", "Arial" and
// "Wide Latin". These are mapped once, at start-up, onto fonts that Debian ships,
// so that every window can keep naming the face it was designed with.
#pragma once

#include <QFont>
#include <QString>

namespace Fonts {

inline const QString tamilFace = QStringLiteral("TAMILNET");

// Registers the design faces as substitutes for installed fonts. Call once after
// the application object exists.
void install();

// A font of a design face, at a size in points.
QFont font(const QString &face, qreal points, bool bold);

// The Tamil display face at a size in points.
inline QFont tamil(qreal points, bool bold)
{
    return font(tamilFace, points, bold);
}

} // namespace Fonts
