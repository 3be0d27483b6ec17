#include "fonts.h"

#include <QStringList>

namespace Fonts {

namespace {
const QString wideLatin = QStringLiteral("Wide Latin");
}

void install()
{
    // Unicode Tamil faces from Debian, best first.
    QFont::insertSubstitutions(tamilFace,
                               {QStringLiteral("Lohit Tamil"), QStringLiteral("Noto Sans Tamil"),
                                QStringLiteral("Samyak Tamil")});
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    QFont::insertSubstitutions(
        wideLatin, {QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif")});
}

QFont font(const QString &face, qreal points, bool bold)
{
    QFont font(face);
    font.setPointSizeF(points);
    font.setBold(bold);
    // The wide display face has no counterpart here; a widened serif stands in.
    if (face == wideLatin)
        font.setStretch(QFont::Expanded);
    return font;
}

} // namespace Fonts
