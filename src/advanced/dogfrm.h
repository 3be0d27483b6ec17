// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture story of the reading exercise: four pictures shown one per click of
// "Then?", with a bark at the third, and an offer to watch again after the last.
// "OK" rewinds the story and puts the window away.
#pragma once

#include "shell/exercise.h"

class QLabel;
class QPushButton;

class Form1 : public Exercise
{
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);
    qint16 step() const { return pictureStep; }

    QLabel *Picture1;
    QPushButton *Command1;
    QPushButton *Command2;

protected:
    void loadContent() override;

private:
    void showNextPicture();
    void rewindAndHide();

    // 0 before "Then?" has shown anything, else the place in the story on show.
    qint16 pictureStep = 0;
};
