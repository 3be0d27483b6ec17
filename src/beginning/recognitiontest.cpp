// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recognitiontest.h"

#include "data/tamilcodec.h"
#include "letterlabel.h"
#include "shell/appearance.h"
#include "shell/clickablelabel.h"
#include "shell/controls.h"
#include "shell/fonts.h"
#include "shell/sounds.h"
#include "shell/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Builds a letter-recognition window from a Design table: the fixed controls come first, then the
// letter labels, then the LetterTest that takes over the questions. The say and repeat buttons go
// straight to the test, and a click on a letter reaches it as that letter's k with a text for a
// click out of turn. The controls have to exist before the test and the connections, which use
// scoreBox and the button pointers.
void place(QWidget *control, const QRect &twips)
{
    Twips::place(control, twips.x(), twips.y(), twips.width(), twips.height());
}

} // namespace

RecognitionTest::RecognitionTest(const Design &design, QWidget *parent) : Exercise(parent)
{
    setObjectName(QLatin1String(design.name));
    setWindowTitle(QLatin1String(design.caption));
    Appearance::setBackground(this, design.windowColour);

    // The letter labels take no focus, so the tab order runs through these controls
    // in the order they are made, and the first of them has the focus.
    for (const Control &control : design.controls)
        makeControl(control);

    const LetterLook letterLook = {Fonts::tamilLetters(18, design.boldLetters), design.letterColour,
                                   design.windowColour};
    // Runs parallel to letters: entry i of both belongs to design.letters[i], and the click
    // connections further down count on the same order.
    QList<QByteArray> captions;
    for (const Letter &letter : design.letters) {
        const QRect &at = letter.place;
        letters.append(makeLetterLabel(this, letter.name, letterLook, at.x(), at.y(), at.width(),
                                       at.height()));
        captions.append(Tamil::codes(letter.caption));
    }
    showLetters(letters, captions);

    // Score 0, the first letter next, nothing pending.
    test = new LetterTest(design.rules, scoreBox, this);
    QHash<QString, QString> texts;
    for (const Letter &letter : design.letters) {
        const bool last = design.lastLetterName && qstrcmp(letter.name, design.lastLetterName) == 0;
        // k counts from 1, so its command stands at k - 1: in the vowel test Label2 has k 7 and
        // takes playCommands[6], the a.wav command. The last letter is entered with the caption it
        // ends up with, not its first one.
        texts.insert(
            playedFileName(QLatin1String(design.rules.playCommands[size_t(letter.k - 1)])),
            Tamil::toUnicode(Tamil::codes(last ? design.lastLetterCaption : letter.caption)));
    }
    test->setLetterTexts(texts);

    connect(Command1, &QPushButton::clicked, test, &LetterTest::sayTheLetter);
    connect(Command2, &QPushButton::clicked, test, &LetterTest::sayItAgain);
    connect(Command3, &QPushButton::clicked, this, &RecognitionTest::quit);
    for (qsizetype i = 0; i < letters.size(); ++i) {
        const Letter &letter = design.letters[size_t(i)];
        const QString teasing = QLatin1String(letter.teasing ? letter.teasing : design.outOfTurn);
        // The lambda holds its own copies of k and the text, so it needs neither the design nor
        // the loop's variables later.
        connect(letters[i], &ClickableLabel::clicked, test,
                [this, k = letter.k, teasing] { test->answer(k, teasing); });
    }

    Twips::sizeWindow(this, design.windowSize.width(), design.windowSize.height());

    if (design.lastLetterName) {
        auto *last = findChild<ClickableLabel *>(QLatin1String(design.lastLetterName));
        showLetter(last, Tamil::codes(design.lastLetterCaption));
    }
}

// The design has to list all five roles, because the constructor uses scoreBox and the three
// buttons without testing them.
void RecognitionTest::makeControl(const Control &control)
{
    const QString name = QLatin1String(control.name);
    const QString caption = QLatin1String(control.caption);
    QWidget *made = nullptr;
    switch (control.role) {
    case Role::ScoreCaption:
        made = Label1 = Controls::label(this, name, caption);
        break;
    case Role::ScoreBox:
        made = scoreBox = Controls::lineBox(this, name);
        scoreBox->setAccessibleName(QStringLiteral("Score"));
        break;
    case Role::SayTheLetter:
        made = Command1 = Controls::button(this, name, caption);
        break;
    case Role::SayItAgain:
        made = Command2 = Controls::button(this, name, caption);
        break;
    case Role::Quit:
        made = Command3 = Controls::button(this, name, caption);
        break;
    }
    if (control.background.isValid())
        Appearance::setBackground(made, control.background);
    place(made, control.place);
    // focusWidget() remembers a child given focus even before the window is shown, so later
    // controls find it set and leave the focus alone.
    if (!focusWidget() && made->focusPolicy() != Qt::NoFocus)
        made->setFocus();
}

// Resets the test before leaving, so that a window kept and shown again does not resume a
// half-finished run.
void RecognitionTest::quit()
{
    test->startOver();
    leave(Next::MainMenu);
}
