// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the combined-letter windows show and group a series: its heading, as Tamil
// primers print it, what a screen reader says for a letter and a heading, and the
// rows a series' 22 letters stand in.
#pragma once

#include "data/combinedletters.h"

#include <QList>
#include <QString>

namespace LetterSeries {

// A series' heading: its vowel and its sign, the sign on a dotted circle as primers
// show a sign that stands alone, "ஆ ◌ா"; the vowel alone for a, which has no sign;
// the pulli alone on its circle.
QString head(int series);

// The sign alone, on its dotted circle, "◌ா"; the vowel for a, which has none. A
// series' short heading, where the signs alone tell the series apart.
QString sign(int series);

// What a screen reader says for a heading: "ஆ series, aa"; "pulli series" for the
// pulli, which has no vowel. The dotted circle is left out: it is only drawn.
QString spokenHead(int series);

// What a screen reader says for a letter: "கா, kaa".
QString spoken(const CombinedLetters::Letter &letter);

// A row of letters, by their consonant's place in the consonant chart.
struct Group
{
    QString title;
    QList<int> consonants;
};

// The four rows of a series. For u and uu they follow how the sign joins its
// consonant, as the course's Tamil face draws it: a loop under the letter, a stroke
// down from it, a hook on its right, or a sign apart, after a borrowed letter. For
// every other series, which joins its sign the same way to every consonant, they
// are Tamil's own grouping: hard, soft and medium, then the borrowed letters.
QList<Group> groups(int series);

} // namespace LetterSeries
