// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The discourse-completion exercise: three everyday situations, one after another,
// each told in English and Tamil with three spoken replies. The learner listens,
// ticks the fitting reply and presses "Next" to hear whether it fits; no score is kept.
#pragma once

#include "shell/exercise.h"

#include <array>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class discrs : public Exercise
{
    Q_OBJECT

public:
    explicit discrs(QWidget *parent = nullptr);
    qint16 situationShown() const { return situation; }
    // The option last clicked in a situation (1 to 3), or 0 for none.
    qint16 choiceFor(int situationNumber) const { return choice[size_t(situationNumber - 1)]; }

    QPlainTextEdit *Text1;
    QPlainTextEdit *Text2;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QPushButton *Command4;
    QCheckBox *Check1;
    QCheckBox *Check2;
    QCheckBox *Check3;
    QPlainTextEdit *Text3;
    QPlainTextEdit *Text4;
    QPushButton *Command5;
    QPushButton *Command6;
    QPushButton *Command7;

private:
    void choose(int option);
    void sayOption(int option);
    void sayAbove();
    void sayBelow();
    void markAndMoveOn();
    void recordChoice() const;
    void showSituation();
    void clearChecks();
    void quit();

    qint16 situation = 1;
    // The option last clicked in each situation, 0 until one is; never reset in a run.
    std::array<qint16, 3> choice{};
};
