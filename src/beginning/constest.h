// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The consonant recognition test: "Say the letter." plays one of twenty-two
// consonants, in a fixed order, and the learner clicks the consonant heard among
// twenty-two letter labels in two rows, scoring a point for a right click and losing
// one for a wrong one. At the end of a run the score box keeps the final score.
#pragma once

#include "recognitiontest.h"

class Form6 : public RecognitionTest
{
    Q_OBJECT

public:
    explicit Form6(QWidget *parent = nullptr);
};
