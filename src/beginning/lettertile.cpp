// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lettertile.h"

#include <QGlyphRun>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QtMath>

namespace {

// A letter laid out on one line, its top left at (0, 0).
std::unique_ptr<QTextLayout> laidOut(const QString &letter, const QFont &font)
{
    auto layout = std::make_unique<QTextLayout>(letter, font);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

// The ink of glyphs, as placed. A run's own bounding rectangle is its line's, the
// height of the face's ascent and descent whatever the letter's ink.
QRectF inkOf(const QList<QGlyphRun> &runs)
{
    QRectF ink;
    for (const QGlyphRun &run : runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            ink |= run.rawFont().pathForGlyph(glyphs[i]).boundingRect().translated(positions[i]);
    }
    return ink;
}

// The ink of a laid-out letter, from its baseline.
QRectF inkOf(const QTextLayout &layout)
{
    return inkOf(layout.glyphRuns()).translated(0, -layout.lineAt(0).ascent());
}

// Room for the style's focus frame round the letter, and a little air.
constexpr int air = 4;

} // namespace

LetterTile::Room LetterTile::roomFor(const QStringList &letters, const QFont &font)
{
    Room room;
    for (const QString &letter : letters) {
        const auto layout = laidOut(letter, font);
        const QTextLine line = layout->lineAt(0);
        const QRectF ink = inkOf(*layout);
        // The line's own ascent and descent keep the baseline where the face puts
        // it; a letter whose ink reaches past them takes more.
        room.above = qMax(room.above, qMax(line.ascent(), -ink.top()));
        room.below = qMax(room.below, qMax(line.descent(), ink.bottom()));
        room.across = qMax(room.across, ink.width());
    }
    return room;
}

LetterTile::LetterTile(const QString &letter, const QString &caption, const QFont &letterFont,
                       const Room &room, QWidget *parent)
    : QAbstractButton(parent), shown(letter), underneath(caption), room(room),
      layout(laidOut(letter, letterFont))
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

int LetterTile::margin() const
{
    return style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this) + air;
}

QSize LetterTile::sizeHint() const
{
    const int captionHeight = underneath.isEmpty() ? 0 : fontMetrics().height();
    const int captionWidth = fontMetrics().horizontalAdvance(underneath);
    const qreal letterWidth = qMax(room.across, inkOf(*layout).width());
    const int width = qCeil(qMax(letterWidth, qreal(captionWidth))) + 2 * margin();
    const int height = qCeil(room.above + room.below) + captionHeight + 2 * margin();
    return {width, height};
}

QPointF LetterTile::letterPosition() const
{
    const QRectF ink = inkOf(*layout);
    const qreal x = (width() - ink.width()) / 2 - ink.left();
    const qreal baseline = margin() + room.above;
    // On whole pixels: a letter placed at a fraction of one was drawn a little
    // differently from one start of the course to the next.
    return QPointF(x, baseline - layout->lineAt(0).ascent()).toPoint();
}

QList<QGlyphRun> LetterTile::glyphs() const
{
    QList<QGlyphRun> runs = layout->glyphRuns();
    const QPointF at = letterPosition();
    for (QGlyphRun &run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &position : positions)
            position += at;
        run.setPositions(positions);
    }
    return runs;
}

QRectF LetterTile::letterInk() const
{
    return inkOf(glyphs());
}

void LetterTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.features = QStyleOptionButton::None;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    else if (!isChecked())
        option.state |= QStyle::State_Raised;
    if (isChecked())
        option.state |= QStyle::State_On;
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);

    painter.setPen(palette().color(QPalette::ButtonText));
    layout->draw(&painter, letterPosition());
    if (!underneath.isEmpty()) {
        const QRect captionArea(0, qCeil(margin() + room.above + room.below), width(),
                                fontMetrics().height());
        painter.setFont(font());
        painter.drawText(captionArea, Qt::AlignHCenter | Qt::AlignTop, underneath);
    }
}

void LetterTile::keyPressEvent(QKeyEvent *event)
{
    // Enter presses it as Space does, as it does the course's buttons.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QAbstractButton::keyPressEvent(event);
}
