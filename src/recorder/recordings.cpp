// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordings.h"

#include "data/manifest.h"
#include "data/story.h"

namespace {

QList<Recording> readRecordings()
{
    const Manifest manifest = readManifest(QStringLiteral(":/recorder/manifest.tsv"));
    const QStringList story = storySentences();
    QList<Recording> recordings;
    for (const ManifestRow &row : manifest.rows) {
        if (!row.file.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
            continue;
        Recording recording{row.file, row.tamil, QStringLiteral("words"), row.english};
        if (row.kind == QLatin1String("letter")) {
            recording.says = QStringLiteral("letter");
        } else if (row.kind == QLatin1String("chart")) {
            recording.says = QStringLiteral("letters");
        } else if (row.kind == QLatin1String("coded")) {
            recording.tamil = decodeGlyphCodes(row.tamil);
        } else if (row.kind == QLatin1String("story")) {
            const int number = row.tamil.toInt();
            recording.tamil = number >= 1 && number <= story.size() ? story[number - 1] : QString();
            recording.says = QStringLiteral("story sentence %1").arg(number);
            recording.english = row.english.section(QStringLiteral(": "), 1);
        } else if (row.kind == QLatin1String("sound")) {
            recording.says = QStringLiteral("sound");
        }
        recordings.append(recording);
    }
    return recordings;
}

} // namespace

const QList<Recording> &courseRecordings()
{
    static const QList<Recording> recordings = readRecordings();
    return recordings;
}
