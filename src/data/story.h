// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reading exercise's story, kept in the course's glyph codes as the reading
// window shows it, and the Tamil texts of other windows that are kept the same
// way. Speech is made from their Unicode form.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The whole story in glyph codes, as the reading window shows it.
QByteArray storyCodes();

// Unicode Tamil for glyph codes written as hexadecimal pairs, "bb be d5 b0".
QString decodeGlyphCodes(const QString &hexPairs);

// The story's nine sentences, cut at its sentence numbers "1)", "(2)" … "(9)",
// without the numbers. Empty when a number is missing.
QStringList storySentences();
