// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A header of the combined-letter chart: each section shows its Tamil heading in
// the Tamil face and its reading in the window's own, since the Tamil face has no
// Latin letters. Column headings stand over their reading, row headings beside it;
// the headings of a header share one baseline.
#pragma once

#include "lettertile.h"

#include <QFont>
#include <QHeaderView>
#include <optional>

class LetterHeader : public QHeaderView
{
    Q_OBJECT

public:
    LetterHeader(Qt::Orientation orientation, const QFont &headingFont, QWidget *parent);

    QFont headingFont() const { return tamil; }
    QString heading(int section) const;
    QString reading(int section) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    const LetterTile::Room &headingRoom() const;

    const QFont tamil;
    mutable std::optional<LetterTile::Room> room; // measured once the model is there
};
