// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill of a series: "Say the letter" plays one of the series' 22 letters, in
// an order shuffled afresh for every round, and the learner clicks the letter heard
// among them, by the rules of the letter-recognition tests: a point for a right
// click, one lost for a wrong one, the letter waiting until it is found. After the
// last letter a closing message ends the round. "Quit" goes back to what is behind.
#pragma once

#include "lettertest.h"
#include "shell/exercise.h"

#include <QByteArray>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class SeriesRows;

class SeriesDrill : public Exercise
{
    Q_OBJECT

public:
    explicit SeriesDrill(QWidget *parent = nullptr);

    // Drills a series: a new round in a new order, unless that series is already
    // being drilled, which goes on where it was.
    void drill(int series);
    int series() const;

    LetterTest::State state() const { return test->state(); }

    QLabel *instructions;
    QPushButton *sayButton;
    QPushButton *againButton;
    QLabel *scoreCaption;
    QLineEdit *scoreBox;
    QPushButton *quitButton;
    SeriesRows *letters;

private:
    void shuffle();
    void answer(int consonant);
    void quit();

    static constexpr int letterCount = 22;
    // Each consonant's sound command, and the question order, as the consonant of
    // each question and as the commands that the test plays.
    std::array<QByteArray, letterCount> commands;
    std::array<int, letterCount> questionConsonants;
    std::array<const char *, letterCount> questionCommands;
    LetterTest *test = nullptr;
};
