// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One series' 22 letters as tiles in their four labelled rows (see LetterSeries),
// each tile answering a click or a key. The series view shows each letter with its
// reading; the drill shows the letters alone, since the reading would give the
// answer away.
#pragma once

#include <QList>
#include <QWidget>

class LetterTile;
class QGridLayout;

class SeriesRows : public QWidget
{
    Q_OBJECT

public:
    enum class Captions { Readings, None };

    SeriesRows(Captions captions, QWidget *parent);

    // Shows the letters of a series, in place of those shown before.
    void showSeries(int series);
    int series() const { return shownSeries; }

    // The tiles, row by row, each row left to right.
    const QList<LetterTile *> &tiles() const { return shown; }
    LetterTile *tileOf(int consonant) const;

    QSize sizeHint() const override;

signals:
    // The learner chose the letter of a consonant of the series shown.
    void chosen(int consonant);

private:
    const Captions captions;
    QGridLayout *const grid;
    QList<LetterTile *> shown;
    QList<int> consonantsShown; // each tile's consonant
    QList<QWidget *> titles;
    int shownSeries = -1;
    QSize largest;
};
