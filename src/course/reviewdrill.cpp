// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "reviewdrill.h"

#include "shell/controls.h"
#include "shell/fonts.h"
#include "shell/messages.h"
#include "shell/progress.h"
#include "shell/sounds.h"

#include <QBoxLayout>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QShowEvent>

// Asks the learner which of two confused letters a recording holds, one question after another.
// Showing the window runs start(), which empties the question and asks for the review; when that
// arrives, its callback fills the deck and the letters' texts and calls showPair(). say() settles
// which recording the question is about, and answer() compares the click with it, saves the card
// and calls showPair() again. The steps share two pieces of state: without a pair nothing can be
// said or answered, and an empty playedFile means the current question has not been heard yet.
ReviewDrill::ReviewDrill(QWidget *parent) : Exercise(parent)
{
    setObjectName(QStringLiteral("ReviewDrill"));
    setWindowTitle(QStringLiteral("Review the letters you confuse"));

    instructions = Controls::label(this, QStringLiteral("instructions"), {});
    instructions->setWordWrap(true);
    sayButton =
        Controls::button(this, QStringLiteral("sayButton"), QStringLiteral("&Say the letter"));
    firstButton = Controls::button(this, QStringLiteral("firstButton"), {});
    secondButton = Controls::button(this, QStringLiteral("secondButton"), {});
    for (QPushButton *letter : {firstButton, secondButton}) {
        letter->setFont(Fonts::tamilLetters(24, false));
        letter->setMinimumSize(100, 80);
    }
    boxLabel = Controls::label(this, QStringLiteral("boxLabel"), {});
    quitButton = Controls::button(this, QStringLiteral("quitButton"), QStringLiteral("&Quit"));

    auto *letters = new QHBoxLayout;
    letters->addStretch();
    letters->addWidget(firstButton);
    letters->addWidget(secondButton);
    letters->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(boxLabel, 1);
    bottom->addWidget(quitButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(instructions);
    layout->addWidget(sayButton, 0, Qt::AlignLeft);
    layout->addLayout(letters);
    layout->addStretch();
    layout->addLayout(bottom);

    connect(sayButton, &QPushButton::clicked, this, &ReviewDrill::say);
    connect(firstButton, &QPushButton::clicked, this, [this] { answer(firstButton); });
    connect(secondButton, &QPushButton::clicked, this, [this] { answer(secondButton); });
    connect(quitButton, &QPushButton::clicked, this, [this] { leave(Next::WhatIsBehind); });
    resize(460, 300);
}

void ReviewDrill::showEvent(QShowEvent *event)
{
    // Not when only brought back from the taskbar, in the middle of a question.
    if (!event->spontaneous())
        start();
    Exercise::showEvent(event);
}

void ReviewDrill::start()
{
    // Nothing to answer until the review is read, on the store's thread.
    pair.reset();
    playedFile.clear();
    sayButton->setEnabled(false);
    firstButton->hide();
    secondButton->hide();
    Progress::readReview(this, [this](const Progress::Review &review) {
        deck = review.deck;
        // Keyed by recording, the same names the deck's cards carry, so that showPair() can look
        // up either letter of a pair. A letter that occurs in several confusions is simply written
        // again.
        letterTexts.clear();
        for (const Progress::Confusion &confused : review.confusions) {
            letterTexts.insert(confused.heard, confused.heardText);
            letterTexts.insert(confused.clicked, confused.clickedText);
        }
        showPair();
    });
}

void ReviewDrill::showPair()
{
    pair = deck.next(*QRandomGenerator::global());
    // Forgetting the last recording makes the new question wait for its own "Say the letter";
    // otherwise the next click would be judged against the previous pair.
    playedFile.clear();
    sayButton->setEnabled(pair.has_value());
    firstButton->setVisible(pair.has_value());
    secondButton->setVisible(pair.has_value());
    if (!pair) {
        instructions->setText(
            Progress::keepsProgress()
                ? QStringLiteral("Nothing to review: no letters confused, or every "
                                 "pair learnt on two different days.")
                : QStringLiteral("Nothing to review: your progress cannot be kept: %1.")
                      .arg(Progress::trouble()));
        boxLabel->clear();
        return;
    }
    instructions->setText(
        QStringLiteral("Press \"Say the letter\" and click the one of the two you hear."));
    // A recording that is in the deck but not among the confusions just read has no text here; its
    // button then shows the recording's name.
    const auto text = [this](const QString &file) { return letterTexts.value(file, file); };
    firstButton->setText(text(pair->first));
    // The object name carries the recording behind the button, and answer() compares it with
    // playedFile. It changes with each pair, so it does not identify the button itself.
    firstButton->setObjectName(pair->first);
    secondButton->setText(text(pair->second));
    secondButton->setObjectName(pair->second);
    const qsizetype pairs = deck.remaining().size();
    boxLabel->setText(
        QStringLiteral("Box %1 of %2; %3 to review")
            .arg(pair->box)
            .arg(ReviewDeck::boxCount)
            .arg(pairs == 1 ? QStringLiteral("this pair") : QStringLiteral("%1 pairs").arg(pairs)));
}

void ReviewDrill::say()
{
    if (!pair)
        return;
    // Drawn once per question: 1 takes the first letter, 0 the second. Pressing again repeats the
    // same recording, until showPair() clears it.
    if (playedFile.isEmpty())
        playedFile = QRandomGenerator::global()->bounded(2) ? pair->first : pair->second;
    PlaySoundCommand(playCommand(playedFile));
}

void ReviewDrill::answer(QPushButton *clicked)
{
    if (!pair)
        return;
    // Nothing has been played, so no button could match and the click would count as wrong. The
    // pair stays up and its card is untouched.
    if (playedFile.isEmpty()) {
        ShowMessage(QStringLiteral("Press \"Say the letter\" first, then click the letter."));
        return;
    }
    const bool right = clicked->objectName() == playedFile;
    PlaySoundCommand(right ? QStringLiteral("Play c:\\tamildir\\cabash.wav")
                           : QStringLiteral("Play c:\\tamildir\\mcitest.wav"));
    // The card is updated and saved before showPair(), which replaces the pair and clears the
    // recording that this answer is judged by.
    deck.answer(pair->first, pair->second, right, QDate::currentDate());
    if (const auto kept = deck.card(pair->first, pair->second))
        Progress::saveReviewCard(*kept);
    showPair();
}
