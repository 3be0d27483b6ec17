// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The review of the letters a learner confuses: "Say the letter" plays one letter
// of the pair due next, and the learner clicks which of the two it was. Each
// answer moves the pair through the review's boxes, kept at once in the store;
// "Quit" goes back to the progress window.
#pragma once

#include "data/reviewdeck.h"
#include "shell/exercise.h"

#include <QHash>

class QLabel;
class QPushButton;

class ReviewDrill : public Exercise
{
    Q_OBJECT

public:
    explicit ReviewDrill(QWidget *parent = nullptr);

    // Reads the review afresh and, once it is read, puts up the pair due next;
    // done each time the window is shown.
    void start();

    // The recording last played, empty before the first.
    QString played() const { return playedFile; }

    QLabel *instructions;
    QPushButton *sayButton;
    QPushButton *firstButton;
    QPushButton *secondButton;
    QLabel *boxLabel;
    QPushButton *quitButton;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPair();
    void say();
    void answer(QPushButton *clicked);

    ReviewDeck deck;
    std::optional<ReviewDeck::Card> pair;
    QHash<QString, QString> letterTexts; // by recording
    QString playedFile;
};
