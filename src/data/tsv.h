// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The tab-separated tables the content is kept in: blank lines and lines that
// start with '#' are comments, and every other line is a row of a fixed number of
// columns.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct TsvRow
{
    int line = 0;        // where it stands in the file, from 1, for messages
    QStringList columns; // each trimmed
};

struct Tsv
{
    QList<TsvRow> rows;
    QString error; // why the file could not be read, when it could not
};

// Reads a table whose rows all have `columns` columns.
Tsv readTsv(const QString &path, qsizetype columns);
