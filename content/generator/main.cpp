// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Makes the course's content folder from the sources beside the manifest:
// speech from espeak-ng's Tamil voice, the jingle, bell and bark from the
// synthesisers here, and the pictures and icon from SVG drawings.
//
//   miradole_content <content source directory> <output directory>

#include "data/combinedletters.h"
#include "data/manifest.h"
#include "generator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Renders and speaks without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: %s <content source directory> <output directory>\n", argv[0]);
        return 2;
    }
    QElapsedTimer timer;
    timer.start();

    const QString sourceDir = arguments[1];
    const QString outputDir = arguments[2];
    const Manifest manifest =
        readManifest(QDir(sourceDir).filePath(QStringLiteral("manifest.tsv")));
    if (!manifest.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(manifest.error));
        return 1;
    }
    // The combined letters are spoken as letters, each into its own file.
    const CombinedLetters::Table letters =
        CombinedLetters::readTable(QDir(sourceDir).filePath(QStringLiteral("letters.tsv")));
    if (!letters.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(letters.error));
        return 1;
    }
    QList<ManifestRow> rows = manifest.rows;
    for (const CombinedLetters::Letter &letter : letters.letters)
        rows.append(
            {letter.file, QStringLiteral("letter"), letter.text, letter.make, letter.reading});
    if (!QDir().mkpath(outputDir)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(outputDir));
        return 1;
    }
    // The drawings letter their Tamil in this face; without it the text would
    // quietly come out in boxes.
    if (!QFontDatabase::families().contains(QStringLiteral("Lohit Tamil"))) {
        std::fprintf(stderr, "the font \"Lohit Tamil\" is not installed (fonts-lohit-taml)\n");
        return 1;
    }
    Generator generator(sourceDir, outputDir);
    if (!generator.run(rows)) {
        std::fprintf(stderr, "%s\n", qPrintable(generator.error));
        return 1;
    }
    std::printf("made %lld content files in %.1f s\n", static_cast<long long>(rows.size()),
                double(timer.elapsed()) / 1000.0);
    return 0;
}
