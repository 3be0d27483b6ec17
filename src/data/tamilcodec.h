// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The course keeps Tamil as 8-bit glyph codes of its Tamil display font: every
// caption, story and answer is stored and compared as those bytes. This codec is
// the one place where the codes meet Qt: it turns them into Unicode Tamil in
// logical order for display, copying and speech, and turns text that a learner
// types back into codes so that it compares byte for byte with the stored answers.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace Tamil {

// Glyph codes written as hexadecimal pairs, "bb be d5 b0", as the content tables give them.
QByteArray codes(const char *hexPairs);

// Unicode Tamil for a string of glyph codes. ASCII bytes pass through unchanged.
QString toUnicode(QByteArrayView glyphCodes);

// Glyph codes for Unicode text, or nothing when the text holds a character (or a
// combination) that the glyph codes cannot express.
std::optional<QByteArray> fromUnicode(QStringView text);

} // namespace Tamil
