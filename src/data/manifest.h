// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The manifest says, one row per content file, what the file is and how it is
// made. It is the single list the generator works from, so a teacher can read in
// one place what every recording says and every picture shows.
#pragma once

#include <QList>
#include <QString>

struct ManifestRow
{
    QString file;    // name in the content folder, as the windows spell it
    QString kind;    // how it is made: letter, chart, speech, coded, story, sound, picture, icon
    QString tamil;   // what it says or shows in Tamil (for "coded": glyph codes in hex)
    QString make;    // how to make it: voice settings, phonemes, a synthesiser, an SVG and its size
    QString english; // what it says or shows, in English
};

struct Manifest
{
    QList<ManifestRow> rows;
    QString error; // why the manifest could not be read, when it could not
};

// Reads the tab-separated manifest. Blank lines and lines starting with '#' are
// comments; every other line has the five columns above.
Manifest readManifest(const QString &path);
