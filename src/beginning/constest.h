// The consonant recognition test: "Say the letter." plays one of twenty-two
// consonants, in a fixed order, and the learner clicks the consonant heard among
// twenty-two letter labels in two rows, scoring a point for a right click and losing
// one for a wrong one. At the end of a run the score box keeps the final score.
#pragma once

#include "lettertest.h"

#include "shell/exercise.h"

class ClickableLabel;
class QLabel;
class QLineEdit;
class QPushButton;

class Form6 : public Exercise
{
    Q_OBJECT

public:
    explicit Form6(QWidget *parent = nullptr);
    LetterTest::State state() const { return test->state(); }

    QPushButton *Command1;
    QPushButton *Command2;
    QLabel *Label1;
    QLineEdit *Text1;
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
    ClickableLabel *Label14;
    ClickableLabel *Label15;
    ClickableLabel *Label16;
    ClickableLabel *Label17;
    ClickableLabel *Label18;
    ClickableLabel *Label19;
    ClickableLabel *Label20;
    ClickableLabel *Label21;
    ClickableLabel *Label22;
    ClickableLabel *Label23;

private:
    void quit();

    LetterTest *test;
};
