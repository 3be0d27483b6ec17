// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Turns the manifest's rows into the files of the content folder. Speech comes
// first, because the charts are made from the letters' own recordings.
#pragma once

#include "data/audio.h"
#include "data/manifest.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QString>

class Generator
{
public:
    Generator(const QString &sourceDir, const QString &outputDir);

    // Makes every row's file; on the first failure stops and leaves the reason in error.
    bool run(const QList<ManifestRow> &rows);

    QString error;

private:
    bool textOf(const ManifestRow &row, QString *text);
    bool makeSpeech(const QList<ManifestRow> &rows);
    bool makeCharts(const QList<ManifestRow> &rows);
    bool makeSounds(const QList<ManifestRow> &rows);
    bool makePictures(const QList<ManifestRow> &rows);
    bool makeBitmap(const ManifestRow &row);
    bool makeIcon(const ManifestRow &row);
    bool checkAllKindsKnown(const QList<ManifestRow> &rows);
    bool save(const ManifestRow &row, const Clip &clip);
    bool fail(const ManifestRow &row, const QString &why);

    QDir source;
    QDir output;
    QHash<QString, Clip> made; // speech by file name, for the charts
};
