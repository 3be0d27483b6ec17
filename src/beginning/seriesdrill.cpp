// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "seriesdrill.h"

#include "data/combinedletters.h"
#include "focusscrollarea.h"
#include "lettertile.h"
#include "seriesrows.h"
#include "shell/controls.h"
#include "shell/fonts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <algorithm>
#include <numeric>

namespace {

// Drills one series by translating between two numberings: SeriesRows reports clicks by consonant,
// from 0, while LetterTest counts questions, from 1. Choosing a series fills the sound commands,
// shuffles them and makes a new LetterTest; the order is dealt again when a run ends or the
// learner quits. The test reads questionCommands, whose pointers lead into the byte arrays in
// commands, so both have to stay filled while a test exists.
const char closingMessage[] =
    "You found every letter of the series. If you want, you can play again, otherwise press quit.";
const QString outOfTurn = QStringLiteral("Press \"Say the letter\" first, then find the letter.");

} // namespace

SeriesDrill::SeriesDrill(QWidget *parent) : Exercise(parent)
{
    // The arrays have letterCount places but are indexed by consonant number, so a different
    // consonant count would leave places empty or run past the end.
    static_assert(letterCount == CombinedLetters::consonantCount);
    setObjectName(QStringLiteral("SeriesDrill"));

    instructions =
        Controls::label(this, QStringLiteral("instructions"),
                        QStringLiteral("Press \"Say the letter\" and click the letter you hear."));
    sayButton =
        Controls::button(this, QStringLiteral("sayButton"), QStringLiteral("&Say the letter"));
    againButton =
        Controls::button(this, QStringLiteral("againButton"), QStringLiteral("Say it &again"));
    scoreCaption = Controls::label(this, QStringLiteral("scoreCaption"),
                                   QStringLiteral("Your score out of %1").arg(letterCount));
    scoreBox = Controls::lineBox(this, QStringLiteral("scoreBox"));
    scoreBox->setAccessibleName(QStringLiteral("Score"));
    scoreCaption->setBuddy(scoreBox);
    quitButton = Controls::button(this, QStringLiteral("quitButton"), QStringLiteral("&Quit"));

    letters = new SeriesRows(SeriesRows::Captions::None, nullptr);
    auto *scroll = new FocusScrollArea(this);
    scroll->setWidget(letters);

    auto *score = new QVBoxLayout;
    score->addWidget(scoreCaption);
    score->addWidget(scoreBox);
    auto *controls = new QHBoxLayout;
    controls->addWidget(sayButton);
    controls->addWidget(againButton);
    controls->addStretch();
    controls->addLayout(score);
    controls->addStretch();
    controls->addWidget(quitButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(instructions);
    layout->addLayout(controls);
    layout->addWidget(scroll);

    connect(letters, &SeriesRows::chosen, this, &SeriesDrill::answer);
    connect(quitButton, &QPushButton::clicked, this, &SeriesDrill::quit);

    // Needs the rows, buttons and score box made above. It also makes the first test, which
    // state(), answer() and quit() use without a null check.
    drill(0);
    resize(sizeHint());
}

int SeriesDrill::series() const
{
    return letters->series();
}

void SeriesDrill::drill(int series)
{
    // The rows already show a series once constructed, so a matching number alone does not mean
    // that a drill is set up; the first call has no test yet. The comparison must come before
    // showSeries, which changes letters->series().
    if (test && series == letters->series())
        return;
    letters->showSeries(series);
    setWindowTitle(QStringLiteral("Combined letters drill: the %1 series")
                       .arg(CombinedLetters::series().at(series).reading));
    for (int consonant = 0; consonant < letterCount; ++consonant)
        commands[size_t(consonant)] =
            "Play " +
            CombinedLetters::contentPath(CombinedLetters::at(consonant, series)).toLatin1();
    // Filling commands replaced the bytes that questionCommands pointed to, so the pointers are
    // set again here before the new test gets them.
    shuffle();

    // A test of its own for each series: nothing of the last one's, not even its
    // last letter for "Say it again", carries over.
    delete test;
    const LetterTest::Rules rules = {
        .playCommands = questionCommands,
        .closingMessage = closingMessage,
        .atTheEnd = LetterTest::AtTheEnd::KeepScoreBox,
    };
    // The box passes from one test to the next, so the score of the previous series is wiped here.
    scoreBox->clear();
    test = new LetterTest(rules, scoreBox, this);
    QHash<QString, QString> texts;
    for (int consonant = 0; consonant < letterCount; ++consonant) {
        const CombinedLetters::Letter &letter = CombinedLetters::at(consonant, series);
        texts.insert(letter.file, letter.text);
    }
    test->setLetterTexts(texts);
    // The old test's connections went with it when it was deleted, so each button drives one test
    // only and is connected again for each new one.
    connect(sayButton, &QPushButton::clicked, test, &LetterTest::sayTheLetter);
    connect(againButton, &QPushButton::clicked, test, &LetterTest::sayItAgain);
    connect(test, &LetterTest::runEnded, this, &SeriesDrill::shuffle);

    // Tab runs through the buttons and the score, then the letters, then Quit.
    QList<QWidget *> order{sayButton, againButton, scoreBox};
    // showSeries replaced the tiles, so the tab order is rebuilt with the new ones. With 22 tiles
    // the list holds 26 widgets, linked pair by pair from the front.
    for (QWidget *tile : letters->tiles())
        order << tile;
    order << quitButton;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    sayButton->setFocus();
}

void SeriesDrill::shuffle()
{
    // The test reads its commands through questionCommands, which stays where it is.
    std::iota(questionConsonants.begin(), questionConsonants.end(), 0);
    // Shuffling the full run 0 to 21 keeps each consonant in the order exactly once, which
    // answer() relies on.
    std::shuffle(questionConsonants.begin(), questionConsonants.end(), *QRandomGenerator::global());
    // If questionConsonants[0] is 5, the first question plays commands[5], and a click on
    // consonant 5 is passed on as answer 1.
    for (size_t k = 0; k < questionConsonants.size(); ++k)
        questionCommands[k] = commands[size_t(questionConsonants[k])].constData();
}

void SeriesDrill::answer(int consonant)
{
    const auto place = std::find(questionConsonants.begin(), questionConsonants.end(), consonant);
    test->answer(qint16(place - questionConsonants.begin() + 1), outOfTurn);
}

void SeriesDrill::quit()
{
    // A round left part-way is not taken up again: the next one starts afresh.
    test->startOver();
    // The series stays shown, so a later drill() of the same one returns early without shuffling;
    // the new order has to be dealt here.
    shuffle();
    leave(Next::WhatIsBehind);
}
