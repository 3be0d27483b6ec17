// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The vowel recognition test: "Say the letter" plays one of the twelve vowels, in a
// fixed order, and the learner clicks the vowel heard among twelve letter labels,
// scoring a point for a right click and losing one for a wrong one. A letter clicked
// when none is waiting gets a teasing message of its own.
#pragma once

#include "recognitiontest.h"

class Form5 : public RecognitionTest
{
    Q_OBJECT

public:
    explicit Form5(QWidget *parent = nullptr);
};
