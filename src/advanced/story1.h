// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reading exercise: a short Tamil story of nine numbered sentences, each of
// which can be heard; a word list that gives the English meaning of its hard
// words; a door to the picture story; and a seven-question true/false test, taken
// once per run, with a feedback word, a feedback sound and a running net score.
#pragma once

#include "shell/exercise.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class storyfrm : public Exercise
{
    Q_OBJECT

public:
    explicit storyfrm(QWidget *parent = nullptr);
    qint16 questionShown() const { return questionNumber; }

    QPlainTextEdit *txtRead;
    QCheckBox *Check1;
    QCheckBox *Check2;
    QPlainTextEdit *question;
    QPushButton *ready;
    QPushButton *next;
    QLineEdit *message;
    QLineEdit *gradebox;
    QLabel *Label1;
    QComboBox *Combo1;
    QLabel *Label2;
    QPushButton *Command9;
    QComboBox *Combo2;
    QLabel *Label3;
    QLabel *Label4;
    QPushButton *Command1;
    QPushButton *Command2;

signals:
    // "Picture" was pressed: the picture story is wanted.
    void picturesWanted();

private:
    void startTest();
    void nextQuestion();
    void recordAnswer(bool answerIsTrue, bool right) const;
    void markAnswer(bool answerIsTrue);
    void saySentence();
    void sayAgain();
    void showMeaning();
    void quit();

    qint16 questionNumber = 0; // 0 until the test starts, then the question on show
    qint16 answered = 0;       // 1 once the question on show has been marked
    qint16 score = 0;
    qint16 testStarted = 0; // set by the first "Ready for the test", for the whole run
    QString lastSentenceCommand;
};
