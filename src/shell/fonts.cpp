#include "fonts.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QStringList>
#include <QWidget>

namespace Fonts {

namespace {

const QString wideLatin = QStringLiteral("Wide Latin");
// Letters of the Unicode faces at this share of the size match the designed ones.
constexpr qreal tamilScale = 0.8;
// Room that a button's frame and a label's margin take from the text.
constexpr int frameRoom = 8;
constexpr qreal smallestPoints = 6;

} // namespace

void install()
{
    // Unicode Tamil faces from Debian, best first. The first keeps its line height
    // close to its point size, as the designed Tamil boxes expect.
    QFont::insertSubstitutions(tamilFace,
                               {QStringLiteral("Noto Sans Tamil"), QStringLiteral("Lohit Tamil"),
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
    font.setPointSizeF(face == tamilFace ? points * tamilScale : points);
    font.setBold(bold);
    // The wide display face has no counterpart here; a widened serif stands in.
    if (face == wideLatin)
        font.setStretch(QFont::Expanded);
    return font;
}

void fit(QWidget *control, const QString &text)
{
    QFont font = control->font();
    const int room = control->width() - (qobject_cast<QAbstractButton *>(control) ? frameRoom : 0);
    while (font.pointSizeF() > smallestPoints && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    control->setFont(font);
}

} // namespace Fonts
