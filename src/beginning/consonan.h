// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The consonant chart: the twenty-two Tamil consonants, large, in a box the learner
// can read and copy, and "Say it!", which plays a recording of them. Its "Quit" goes
// back to the main menu; the consonant test later asks the same letters one by one.
#pragma once

#include "letterchart.h"

class Form4 : public LetterChart
{
    Q_OBJECT

public:
    explicit Form4(QWidget *parent = nullptr);
};
