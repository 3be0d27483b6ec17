// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "manifest.h"

#include <QFile>
#include <QSet>

Manifest readManifest(const QString &path)
{
    Manifest manifest;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        manifest.error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return manifest;
    }
    QSet<QString> seen;
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList columns = line.split(QLatin1Char('\t'));
        if (columns.size() != 5) {
            manifest.error = QStringLiteral("%1:%2: %3 columns, not 5")
                                 .arg(path)
                                 .arg(lineNumber)
                                 .arg(columns.size());
            return manifest;
        }
        ManifestRow row{columns[0].trimmed(), columns[1].trimmed(), columns[2].trimmed(),
                        columns[3].trimmed(), columns[4].trimmed()};
        // The windows match names without regard to case, so two rows that differ
        // only in case would be the same file.
        if (seen.contains(row.file.toLower())) {
            manifest.error =
                QStringLiteral("%1:%2: %3 is listed twice").arg(path).arg(lineNumber).arg(row.file);
            return manifest;
        }
        seen.insert(row.file.toLower());
        manifest.rows.append(row);
    }
    return manifest;
}
