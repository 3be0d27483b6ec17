// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "consonan.h"

namespace {

const LetterChart::Design consonantChart = {
    .caption = "Tamil Consonants",
    .windowSize = {6240, 3330},
    .text = {120, 120, 5895, 2535},
    .textColour = {0, 0, 192},
    // The consonants in code order (there is no b7), then the four Grantha letters.
    .chartCodes = "b4 20 b5 20 b6 20 b8 20 b9 20 ba 20 bb 20 bc 20 bd 20 be 20 bf 20 "
                  "c0 20 c1 20 c2 20 c3 20 c4 20 c5 20 c6 20 f6 20 f8 20 f7 20 f9",
    .buttonTop = 2880,
    .sayItCommand = "Play c:\\tamildir\\consonan.wav",
    .afterQuit = Exercise::Next::MainMenu,
};

} // namespace

Form4::Form4(QWidget *parent) : LetterChart(consonantChart, parent)
{
    setObjectName(QStringLiteral("Form4"));
}
