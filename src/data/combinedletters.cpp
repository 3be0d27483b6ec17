// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "combinedletters.h"

#include "tsv.h"

#include <QSet>
#include <algorithm>

namespace CombinedLetters {

// Arranges the Tamil letters as a grid of consonants by vowel signs and loads the table that fills
// it. The order of consonants() gives the rows and that of series() the columns, so reordering
// either list changes which letter an index means. readTable() finds each line's place through
// placeOf() and hands out letters only when the whole grid is filled. all() keeps the built-in
// table after its first use, and at() indexes into it.
const QList<QString> &consonants()
{
    static const QList<QString> letters =
        QStringLiteral("க ங ச ஞ ட ண த ந ப ம ய ர ல வ ழ ள ற ன ஸ ஷ ஜ ஹ").split(QLatin1Char(' '));
    return letters;
}

// The first entry, the pulli, has no vowel letter of its own, and the second has no sign: a bare
// consonant belongs to that one.
const QList<Series> &series()
{
    static const QList<Series> all = {
        {{}, QStringLiteral("\u0BCD"), QStringLiteral("pulli")},
        {QStringLiteral("அ"), {}, QStringLiteral("a")},
        {QStringLiteral("ஆ"), QStringLiteral("\u0BBE"), QStringLiteral("aa")},
        {QStringLiteral("இ"), QStringLiteral("\u0BBF"), QStringLiteral("i")},
        {QStringLiteral("ஈ"), QStringLiteral("\u0BC0"), QStringLiteral("ii")},
        {QStringLiteral("உ"), QStringLiteral("\u0BC1"), QStringLiteral("u")},
        {QStringLiteral("ஊ"), QStringLiteral("\u0BC2"), QStringLiteral("uu")},
        {QStringLiteral("எ"), QStringLiteral("\u0BC6"), QStringLiteral("e")},
        {QStringLiteral("ஏ"), QStringLiteral("\u0BC7"), QStringLiteral("ee")},
        {QStringLiteral("ஐ"), QStringLiteral("\u0BC8"), QStringLiteral("ai")},
        {QStringLiteral("ஒ"), QStringLiteral("\u0BCA"), QStringLiteral("o")},
        {QStringLiteral("ஓ"), QStringLiteral("\u0BCB"), QStringLiteral("oo")},
        {QStringLiteral("ஔ"), QStringLiteral("\u0BCC"), QStringLiteral("au")},
    };
    return all;
}

namespace {

// The row and column of a letter, or false when it is not a consonant of the chart
// followed by exactly one sign (or none).
bool placeOf(const QString &text, int *consonant, int *column)
{
    if (text.isEmpty())
        return false;
    *consonant = int(consonants().indexOf(text.left(1)));
    // One character is the consonant and all the rest must equal one sign. For கா the row is 0 and
    // the rest is the sign of aa, column 2; for க alone the rest is empty, column 1. Anything
    // after the sign makes the match fail.
    const QString sign = text.mid(1);
    const auto found = std::find_if(series().begin(), series().end(),
                                    [&](const Series &s) { return s.sign == sign; });
    *column = int(found - series().begin());
    // Both numbers have been written even when this is false, as -1 or one past the last column,
    // so they are indexes only after true.
    return *consonant >= 0 && found != series().end();
}

} // namespace

Table readTable(const QString &path)
{
    Table table;
    const Tsv tsv = readTsv(path, 4);
    table.error = tsv.error;
    // Drops the letters and returns the table with the reason, so that a refused file never gives
    // a partial list.
    const auto fail = [&](int line, const QString &why) {
        table.letters.clear();
        table.error = QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(why);
        return table;
    };
    // Filled apart from the table and copied into it only after every check has passed.
    QList<Letter> grid(consonantCount * seriesCount);
    QSet<QString> files;
    for (const TsvRow &row : tsv.rows) {
        const QStringList &columns = row.columns;
        Letter letter{columns[0], columns[1], columns[2], columns[3]};
        // Written the one way Unicode allows: a sign typed as its parts (ொ as ெ and ா)
        // would be a different string that looks the same.
        if (letter.text != letter.text.normalized(QString::NormalizationForm_C) ||
            !placeOf(letter.text, &letter.consonant, &letter.series))
            return fail(row.line,
                        QStringLiteral("\"%1\" is not a consonant and a sign").arg(letter.text));
        Letter &place = grid[letter.consonant * seriesCount + letter.series];
        // A place with text is taken, since placeOf() refuses an empty text.
        if (!place.text.isEmpty())
            return fail(row.line, QStringLiteral("%1 is listed twice").arg(letter.text));
        if (letter.file.isEmpty() || letter.reading.isEmpty() || letter.make.isEmpty())
            return fail(row.line, QStringLiteral("%1 has an empty column").arg(letter.text));
        // The course finds files without regard to case.
        if (files.contains(letter.file.toLower()))
            return fail(row.line, QStringLiteral("%1 is named twice").arg(letter.file));
        files.insert(letter.file.toLower());
        place = letter;
    }
    // No place can be filled twice, so an equal count means that no letter is missing. An error
    // from reading the file is kept and skips this check.
    if (table.error.isEmpty() && tsv.rows.size() != grid.size())
        return fail(tsv.rows.isEmpty() ? 0 : tsv.rows.last().line,
                    QStringLiteral("%1 letters, not %2").arg(tsv.rows.size()).arg(grid.size()));
    if (table.error.isEmpty())
        table.letters = grid;
    return table;
}

const QList<Letter> &all()
{
    // Read once, at the first call; the list is empty if the table was refused.
    static const QList<Letter> letters = readTable(QStringLiteral(":/data/letters.tsv")).letters;
    return letters;
}

// Letters lie in grid order, whatever their order in the file. Both indexes must be within the
// grid, and the table must have loaded.
const Letter &at(int consonant, int series)
{
    return all().at(consonant * seriesCount + series);
}

QString contentPath(const Letter &letter)
{
    return QStringLiteral("c:\\tamildir\\") + letter.file;
}

} // namespace CombinedLetters
