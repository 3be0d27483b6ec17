// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vowels.h"

namespace {

const LetterChart::Design vowelChart = {
    .caption = "Tamil Vowels",
    .windowSize = {6255, 2310},
    .text = {0, 0, 6255, 1815},
    .textColour = {192, 0, 0},
    // The twelve vowels in code order, one blank between them.
    .chartCodes = "c7 20 c8 20 c9 20 ca 20 cb 20 cc 20 cd 20 ce 20 cf 20 d0 20 d1 20 d1 c4",
    .buttonTop = 1920,
    .sayItCommand = "Play c:\\tamildir\\vowels.wav",
    // The main menu stays visible behind the chart; it is not brought forward.
    .afterQuit = Exercise::Next::WhatIsBehind,
};

} // namespace

Form3::Form3(QWidget *parent) : LetterChart(vowelChart, parent)
{
    setObjectName(QStringLiteral("Form3"));
}
