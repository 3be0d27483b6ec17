// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The vowel chart: the twelve Tamil vowels, large, in a box the learner can read and
// copy, and "Say it!", which plays a recording of them. The first lesson of the
// beginning level; the vowel test later asks the same twelve vowels one by one.
#pragma once

#include "letterchart.h"

class Form3 : public LetterChart
{
    Q_OBJECT

public:
    explicit Form3(QWidget *parent = nullptr);
};
