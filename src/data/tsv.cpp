// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tsv.h"

#include <QFile>

// Reads line by line and gives up at the first row with a wrong column count, dropping the rows
// before it. Callers such as readManifest can therefore index the columns without checking.
Tsv readTsv(const QString &path, qsizetype columns)
{
    Tsv tsv;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        tsv.error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return tsv;
    }
    int lineNumber = 0;
    while (!file.atEnd()) {
        // Comments and blank lines count too, so messages give the line's place in the file.
        ++lineNumber;
        // Trimming removes the line ending but also outer tabs, so an empty first or last column
        // is not counted.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        TsvRow row{lineNumber, line.split(QLatin1Char('\t'))};
        if (row.columns.size() != columns) {
            tsv.rows.clear();
            tsv.error = QStringLiteral("%1:%2: %3 columns, not %4")
                            .arg(path)
                            .arg(lineNumber)
                            .arg(row.columns.size())
                            .arg(columns);
            return tsv;
        }
        for (QString &column : row.columns)
            column = column.trimmed();
        tsv.rows.append(row);
    }
    return tsv;
}
