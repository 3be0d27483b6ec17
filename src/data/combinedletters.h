// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The combined letters: each of the 22 consonants of the consonant chart with the
// pulli and with each of the 12 vowels, 286 in all. They are kept as a table
// (content/letters.tsv) that the generator makes their recordings from and that is
// built into the programs, so the letters shown, their readings and the files they
// play never differ from what was recorded.
#pragma once

#include <QList>
#include <QString>

namespace CombinedLetters {

inline constexpr int consonantCount = 22;
inline constexpr int seriesCount = 13; // the pulli, then the 12 vowels

// A column of the chart: one vowel sign across all consonants, in the order Tamil
// schools teach them: the pulli first, then a, aa, i … au.
struct Series
{
    QString vowel;   // the vowel letter, "ஆ"; empty for the pulli
    QString sign;    // its sign, "ா"; empty for a, which has none
    QString reading; // "aa"; "pulli" for the pulli
};

struct Letter
{
    QString text;      // Unicode Tamil, the consonant then the sign: "கா"
    QString file;      // its recording, in the content folder: "letter-kaa.wav"
    QString reading;   // in Latin letters: "kaa"
    QString make;      // what the voice says, as in the manifest: "speed=160 [[...]]"
    int consonant = 0; // its row, 0 … 21, in the consonant chart's order
    int series = 0;    // its column, 0 … 12
};

struct Table
{
    QList<Letter> letters; // row by row, each row in series order
    QString error;         // why the table could not be read, when it could not
};

// The consonants in the consonant chart's order, and the series in teaching order.
const QList<QString> &consonants();
const QList<Series> &series();

// Reads a table, checking that it holds every consonant with every sign exactly
// once and nothing else.
Table readTable(const QString &path);

// The table built into the program, read once; empty only if the build went wrong.
const QList<Letter> &all();

// The letter of a row and column of the chart.
const Letter &at(int consonant, int series);

// The name the windows play it by: "c:\tamildir\letter-kaa.wav".
QString contentPath(const Letter &letter);

} // namespace CombinedLetters
