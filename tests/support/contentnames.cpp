// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "contentnames.h"

#include <QFile>

// Reads the manifest whose path is built in as MIRADOLE_CONTENT_MANIFEST, leaves out blank lines
// and those starting with #, and keeps what stands before the first tab of each other line.
QStringList contentFileNames()
{
    QStringList names;
    QFile manifest(QStringLiteral(MIRADOLE_CONTENT_MANIFEST));
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    while (!manifest.atEnd()) {
        const QString line = QString::fromUtf8(manifest.readLine()).trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            names << line.section(QLatin1Char('\t'), 0, 0);
    }
    return names;
}
