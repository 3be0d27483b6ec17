// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sentence builder: eight Tamil word buttons each add their word to the end of a
// sentence box and say it; "Check and say" tells the learner whether the box holds one
// of the sentences the course accepts and reads an accepted sentence aloud, word by
// word. The learner may also type into the box: what is typed counts like the words.
#pragma once

#include "shell/exercise.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class mks : public Exercise
{
    Q_OBJECT

public:
    explicit mks(QWidget *parent = nullptr);
    QPlainTextEdit *tamilfield;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QPushButton *Command4;
    QPushButton *Command5;
    QPushButton *Command6;
    QPushButton *Command7;
    QPushButton *Command8;
    QPlainTextEdit *Text1;
    QLineEdit *report;
    QPushButton *Command9;
    QPushButton *Command10;
    QPushButton *Command11;
    QLabel *Label1;
    QLabel *Label2;

private:
    void addWord(const char *word, const char *codes);
    void clearBoxes();
    void checkAndSay();
    void quit();
};
