// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordings.h"

#include "data/combinedletters.h"
#include "data/manifest.h"
#include "data/story.h"

namespace {

// Builds the course's list of recordings on the first call and hands every caller that same
// constant list. Each manifest row that names a wave file becomes one entry, its Tamil text and
// description settled by the row's kind; entries made from the combined letters' own table are
// then added behind them.
QList<Recording> readRecordings()
{
    const Manifest manifest = readManifest(QStringLiteral(":/recorder/manifest.tsv"));
    const QStringList story = storySentences();
    QList<Recording> recordings;
    for (const ManifestRow &row : manifest.rows) {
        if (!row.file.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
            continue;
        // These values stand for any kind not named below; a coded row changes only its text and
        // stays "words".
        Recording recording{row.file, row.tamil, QStringLiteral("words"), row.english};
        if (row.kind == QLatin1String("letter")) {
            recording.says = QStringLiteral("letter");
        } else if (row.kind == QLatin1String("chart")) {
            recording.says = QStringLiteral("letters");
        } else if (row.kind == QLatin1String("coded")) {
            recording.tamil = decodeGlyphCodes(row.tamil);
        } else if (row.kind == QLatin1String("story")) {
            // Sentences are numbered from 1, so 3 takes story[2]. Text that is no number gives 0,
            // which fails the range check and leaves the Tamil empty.
            const int number = row.tamil.toInt();
            recording.tamil = number >= 1 && number <= story.size() ? story[number - 1] : QString();
            recording.says = QStringLiteral("story sentence %1").arg(number);
            // Keeps all that follows the first ": ", later ones included; without one the English
            // becomes empty.
            recording.english = row.english.section(QStringLiteral(": "), 1);
        } else if (row.kind == QLatin1String("sound")) {
            recording.says = QStringLiteral("sound");
        }
        recordings.append(recording);
    }
    // The combined letters, after the course's own letters and words.
    for (const CombinedLetters::Letter &letter : CombinedLetters::all()) {
        const CombinedLetters::Series &series = CombinedLetters::series()[letter.series];
        // The consonant is named by its reading in series 0, the one with the pulli.
        const QString consonant = CombinedLetters::at(letter.consonant, 0).reading;
        const QString with =
            letter.series == 0
                ? QStringLiteral("%1 alone, with the pulli").arg(consonant)
                : QStringLiteral("%1 with the vowel %2").arg(consonant, series.reading);
        recordings.append({letter.file, letter.text, QStringLiteral("letter"),
                           QStringLiteral("the combined letter %1: %2").arg(letter.reading, with)});
    }
    return recordings;
}

} // namespace

const QList<Recording> &courseRecordings()
{
    static const QList<Recording> recordings = readRecordings();
    return recordings;
}
