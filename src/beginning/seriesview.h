// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One series of the combined letters, large: the 22 letters that carry one vowel
// sign, each with its reading beneath, in four labelled rows. A click or a key on a
// letter plays its recording. The headings of all thirteen series, above, choose
// another; "Drill" asks this series' letters one by one, and "Back" goes back to
// the chart.
#pragma once

#include "shell/exercise.h"

#include <QList>

class LetterTile;
class QPushButton;
class SeriesRows;

class SeriesView : public Exercise
{
    Q_OBJECT

public:
    explicit SeriesView(QWidget *parent = nullptr);

    void showSeries(int series);
    int series() const;

    QList<LetterTile *> heads; // in teaching order
    SeriesRows *letters;
    QPushButton *drillButton;
    QPushButton *backButton;

signals:
    void drillWanted(int series);

private:
    void play(int consonant);
};
