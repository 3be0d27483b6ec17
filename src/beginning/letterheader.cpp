// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "letterheader.h"

#include "combinedlettermodel.h"

#include <QPainter>
#include <QtMath>

namespace {

// Between a heading and its reading, and round both.
constexpr int gap = 6;

} // namespace

LetterHeader::LetterHeader(Qt::Orientation orientation, const QFont &headingFont, QWidget *parent)
    : QHeaderView(orientation, parent), tamil(headingFont)
{
    setSectionsClickable(true);
    setHighlightSections(true);
    setSectionResizeMode(QHeaderView::ResizeToContents);
}

QString LetterHeader::heading(int section) const
{
    return model()->headerData(section, orientation(), CombinedLetterModel::HeadingRole).toString();
}

QString LetterHeader::reading(int section) const
{
    return model()->headerData(section, orientation(), CombinedLetterModel::ReadingRole).toString();
}

const LetterTile::Room &LetterHeader::headingRoom() const
{
    if (!room) {
        QStringList headings;
        for (int section = 0; section < count(); ++section)
            headings << heading(section);
        room = LetterTile::roomFor(headings, tamil);
    }
    return *room;
}

QSize LetterHeader::sectionSizeFromContents(int logicalIndex) const
{
    const QFontMetricsF tamilMetrics(tamil);
    const QRectF ink = tamilMetrics.boundingRect(heading(logicalIndex));
    const int tamilWidth =
        qCeil(qMax(ink.right(), tamilMetrics.horizontalAdvance(heading(logicalIndex))) -
              qMin(ink.left(), qreal(0)));
    const int tamilHeight = qCeil(headingRoom().above + headingRoom().below);
    const QFontMetrics latin = fontMetrics();
    const int latinWidth = latin.horizontalAdvance(reading(logicalIndex));
    if (orientation() == Qt::Horizontal)
        return {qMax(tamilWidth, latinWidth) + 2 * gap, tamilHeight + latin.height() + 2 * gap};
    return {tamilWidth + gap + latinWidth + 2 * gap, tamilHeight + 2 * gap};
}

void LetterHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The style's own section, with no text of the model's (it has none to show).
    QHeaderView::paintSection(painter, rect, logicalIndex);

    const QString tamilText = heading(logicalIndex);
    const QString latinText = reading(logicalIndex);
    const QFontMetricsF tamilMetrics(tamil);
    const QFontMetrics latin = fontMetrics();
    const qreal tamilWidth = tamilMetrics.horizontalAdvance(tamilText);
    const qreal tamilHeight = headingRoom().above + headingRoom().below;
    const int latinWidth = latin.horizontalAdvance(latinText);
    QPointF baseline;
    QRect latinArea;
    if (orientation() == Qt::Horizontal) {
        // Both in the middle across; the heading at the top, the reading under it.
        const qreal top = rect.top() + (rect.height() - tamilHeight - latin.height()) / 2;
        baseline = {rect.left() + (rect.width() - tamilWidth) / 2, top + headingRoom().above};
        latinArea = QRect(rect.left(), qCeil(top + tamilHeight), rect.width(), latin.height());
    } else {
        // Side by side, in the middle of the row.
        const qreal left = rect.left() + (rect.width() - tamilWidth - gap - latinWidth) / 2;
        baseline = {left, rect.top() + (rect.height() - tamilHeight) / 2 + headingRoom().above};
        latinArea = QRect(qCeil(left + tamilWidth + gap), rect.top(), latinWidth, rect.height());
    }
    painter->save();
    // The style can leave the painter clipped to nothing once it has drawn the section.
    painter->setClipRect(rect);
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->setFont(tamil);
    painter->drawText(baseline, tamilText);
    painter->setFont(font());
    painter->drawText(latinArea, Qt::AlignCenter, latinText);
    painter->restore();
}
