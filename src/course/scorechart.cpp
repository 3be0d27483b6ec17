// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scorechart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

// Draws scores as a line with a dot at each, scaled to whatever size the widget has. The
// constructor keeps its own copy of the list and turns the figures into text once, while
// paintEvent() works out range and positions afresh at each painting.
ScoreChart::ScoreChart(const QString &test, const QList<int> &scores, QWidget *parent)
    : QWidget(parent), scores(scores)
{
    QStringList figures;
    for (int score : scores)
        figures << QString::number(score);
    setAccessibleName(QStringLiteral("%1 scores").arg(test));
    setAccessibleDescription(figures.join(QStringLiteral(", ")));
    setToolTip(accessibleDescription());
    setMinimumSize(120, 40);
}

void ScoreChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    if (scores.isEmpty())
        return;
    const auto [low, high] = std::minmax_element(scores.begin(), scores.end());
    // Zero is always on the chart, so that a low score looks low.
    const int bottom = std::min(0, *low);
    // At least one above the bottom, so that at() never divides by zero: scores of 0 and 0 give a
    // range of 0 to 1 and a line along the lower edge.
    const int top = std::max(*high, bottom + 1);
    // The margin of 4 leaves room for the dots' radius of 2.5 and half the pen's width.
    const QRectF area = QRectF(rect()).adjusted(4, 4, -4, -4);
    const auto at = [&](qsizetype i) {
        // A single score stands in the middle, since size() - 1 would be zero.
        const qreal x = scores.size() == 1 ? area.center().x()
                                           : area.left() + area.width() * i / (scores.size() - 1);
        const qreal y = area.bottom() - area.height() * (scores[i] - bottom) / (top - bottom);
        return QPointF(x, y);
    };
    QPainterPath line(at(0));
    for (qsizetype i = 1; i < scores.size(); ++i)
        line.lineTo(at(i));
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawPath(line);
    painter.setBrush(palette().color(QPalette::Highlight));
    for (qsizetype i = 0; i < scores.size(); ++i)
        painter.drawEllipse(at(i), 2.5, 2.5);
}
