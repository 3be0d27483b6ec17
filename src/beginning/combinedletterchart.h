// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart of the combined letters: a row for each consonant and a column for
// each series, in the order schools teach them. A click on a letter, or Space or
// Enter on the one the arrow keys have reached, plays its recording; a click on a
// column's heading, or "Series", opens that series in the series view, and "Drill"
// asks its letters one by one. "Quit" goes back to the main menu.
#pragma once

#include "shell/exercise.h"

class QModelIndex;
class QPushButton;
class QTableView;

class CombinedLetterChart : public Exercise
{
    Q_OBJECT

public:
    explicit CombinedLetterChart(QWidget *parent = nullptr);

    // The series of the letter the learner is on.
    int currentSeries() const;

    QTableView *grid;
    QPushButton *seriesButton;
    QPushButton *drillButton;
    QPushButton *quitButton;

signals:
    void seriesWanted(int series);
    void drillWanted(int series);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void play(const QModelIndex &index);
};
