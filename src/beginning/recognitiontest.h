// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A letter-recognition test window: "Say the letter" plays the next letter of the
// test, "Say it again" plays it once more, and the learner clicks the letter heard
// among the window's letter labels; the score box shows the running score. The
// vowel and consonant tests are this window with their own design.
#pragma once

#include "lettertest.h"
#include "shell/exercise.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <span>

class ClickableLabel;
class QLabel;
class QLineEdit;
class QPushButton;

class RecognitionTest : public Exercise
{
    Q_OBJECT

public:
    // What each of the window's fixed controls is; they are made in the design's order.
    enum class Role { ScoreCaption, ScoreBox, SayTheLetter, SayItAgain, Quit };

    // Positions and sizes in twips; Tamil as glyph codes.
    struct Control
    {
        Role role;
        const char *name;
        const char *caption;
        QRect place;
        QColor background; // the style's own when invalid
    };

    struct Letter
    {
        const char *name;
        const char *caption;
        QRect place;
        qint16 k;            // its place in the question order
        const char *teasing; // what a click out of turn says; the design's when null
    };

    struct Design
    {
        const char *name;
        const char *caption;
        QColor windowColour;
        QSize windowSize;
        std::span<const Control> controls;
        bool boldLetters;
        QColor letterColour;
        std::span<const Letter> letters;
        const char *outOfTurn;
        // A letter shown once the others have made room, or null.
        const char *lastLetterName;
        const char *lastLetterCaption;
        LetterTest::Rules rules;
    };

    LetterTest::State state() const { return test->state(); }

    QLabel *Label1;
    QLineEdit *scoreBox;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QList<ClickableLabel *> letters;

protected:
    RecognitionTest(const Design &design, QWidget *parent);

private:
    void makeControl(const Control &control);
    void quit();

    LetterTest *test;
};
