// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A chart of Tamil letters: the letters large, in a box the learner can read, select
// and copy but not change, with a button that plays a recording of the chart and one
// that leaves. The vowel and consonant charts are this window with their own design.
#pragma once

#include "shell/exercise.h"

#include <QColor>
#include <QRect>
#include <QSize>

class QPlainTextEdit;
class QPushButton;

class LetterChart : public Exercise
{
    Q_OBJECT

public:
    // Positions and sizes in twips; Tamil as glyph codes.
    struct Design
    {
        const char *caption;
        QSize windowSize;
        QRect text;
        QColor textColour;
        const char *chartCodes;
        int buttonTop;
        const char *sayItCommand;
        Next afterQuit;
    };

    QPlainTextEdit *Text1;
    QPushButton *Command1;
    QPushButton *Command2;

protected:
    LetterChart(const Design &design, QWidget *parent);

private:
    QString chartText() const;
    void makeRoomForChart();
    void sayIt();
    void quit();

    const Design design;
};
