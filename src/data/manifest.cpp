// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "manifest.h"

#include "tsv.h"

#include <QSet>

Manifest readManifest(const QString &path)
{
    Manifest manifest;
    const Tsv table = readTsv(path, 5);
    manifest.error = table.error;
    QSet<QString> seen;
    for (const TsvRow &line : table.rows) {
        const QStringList &columns = line.columns;
        ManifestRow row{columns[0], columns[1], columns[2], columns[3], columns[4]};
        // The windows match names without regard to case, so two rows that differ
        // only in case would be the same file.
        if (seen.contains(row.file.toLower())) {
            manifest.rows.clear();
            manifest.error =
                QStringLiteral("%1:%2: %3 is listed twice").arg(path).arg(line.line).arg(row.file);
            return manifest;
        }
        seen.insert(row.file.toLower());
        manifest.rows.append(row);
    }
    return manifest;
}
