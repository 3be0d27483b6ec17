// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "letterseries.h"

namespace LetterSeries {

namespace {

// Places in CombinedLetters::series(), counted from 0; groups() picks its rows by them, so they
// must change if that table is reordered.
constexpr int uSeries = 5;
constexpr int uuSeries = 6;
const QString dottedCircle = QStringLiteral("\u25CC");

QList<Group> groupsOf(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    QList<Group> made;
    for (const auto &[title, letters] : rows) {
        Group group{QString::fromLatin1(title), {}};
        // Letters must stand exactly one space apart, since split keeps empty parts and a doubled
        // space would add an entry. A letter not found among the consonants goes in as -1, with no
        // error.
        for (const QString &letter : QString::fromUtf8(letters).split(QLatin1Char(' ')))
            group.consonants << int(CombinedLetters::consonants().indexOf(letter));
        made << group;
    }
    return made;
}

} // namespace

QString head(int series)
{
    const CombinedLetters::Series &s = CombinedLetters::series().at(series);
    // Tested first, so that a series without a sign does not get a bare circle after its vowel.
    if (s.sign.isEmpty())
        return s.vowel;
    if (s.vowel.isEmpty())
        return dottedCircle + s.sign;
    return s.vowel + QLatin1Char(' ') + dottedCircle + s.sign;
}

QString sign(int series)
{
    const CombinedLetters::Series &s = CombinedLetters::series().at(series);
    return s.sign.isEmpty() ? s.vowel : dottedCircle + s.sign;
}

QString spokenHead(int series)
{
    const CombinedLetters::Series &s = CombinedLetters::series().at(series);
    if (s.vowel.isEmpty())
        return s.reading + QStringLiteral(" series");
    return s.vowel + QStringLiteral(" series, ") + s.reading;
}

QString spoken(const CombinedLetters::Letter &letter)
{
    return letter.text + QStringLiteral(", ") + letter.reading;
}

QList<Group> groups(int series)
{
    // Both groupings must hold each of the 22 consonants once: here 6 + 5 + 7 + 4, below 6 + 6 + 6
    // + 4.
    if (series == uSeries || series == uuSeries)
        return groupsOf({
            {"Loop under the letter", "க ட ம ர ழ ள"},
            {"Stroke down", "ங ச ப ய வ"},
            {"Hook on the right", "ஞ ண த ந ல ற ன"},
            {"Sign apart", "ஜ ஷ ஸ ஹ"},
        });
    return groupsOf({
        {"Hard", "க ச ட த ப ற"},
        {"Soft", "ங ஞ ண ந ம ன"},
        {"Medium", "ய ர ல வ ழ ள"},
        {"Borrowed", "ஜ ஷ ஸ ஹ"},
    });
}

} // namespace LetterSeries
