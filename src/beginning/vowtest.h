// The vowel recognition test: "Say the letter" plays one of the twelve vowels, in a
// fixed order, and the learner clicks the vowel heard among twelve letter labels,
// scoring a point for a right click and losing one for a wrong one. A letter clicked
// when none is waiting gets a teasing message of its own.
#pragma once

#include "lettertest.h"

#include "shell/exercise.h"

class ClickableLabel;
class QLabel;
class QLineEdit;
class QPushButton;

class Form5 : public Exercise
{
    Q_OBJECT

public:
    explicit Form5(QWidget *parent = nullptr);
    LetterTest::State state() const { return test->state(); }

    QLabel *Label1;
    QLineEdit *Text13;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    ClickableLabel *Label2;
    ClickableLabel *Label3;
    ClickableLabel *Label4;
    ClickableLabel *Label5;
    ClickableLabel *Label6;
    ClickableLabel *Label7;
    ClickableLabel *Label8;
    ClickableLabel *Label9;
    ClickableLabel *Label10;
    ClickableLabel *Label11;
    ClickableLabel *Label12;
    ClickableLabel *Label13;

private:
    void quit();

    LetterTest *test;
};
