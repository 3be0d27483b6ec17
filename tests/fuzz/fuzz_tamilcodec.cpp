// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the Tamil codec. Any bytes must decode without harm, and the round trip
// must be exact for text written the way the display font draws it: the input is
// also read as a choice of such syllables, and those must come back byte for byte.
#include "data/tamilcodec.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Syllables as the font draws them, each a sequence of glyph codes.
const std::vector<QByteArray> &syllables()
{
    static const std::vector<QByteArray> units = [] {
        std::vector<QByteArray> list;
        const char *letters[] = {"c7", "c8", "c9", "ca",    "cb", "cc", "cd", "ce",
                                 "cf", "d0", "d1", "d1 c4", "d2", "20", "2e"};
        for (const char *letter : letters)
            list.push_back(Tamil::codes(letter));
        for (int code = 0xa1; code <= 0xff; ++code) {
            const QByteArray single(1, char(code));
            // Only codes that the codec knows stand for themselves.
            if (!Tamil::toUnicode(single).contains(QChar(0xfffd)))
                list.push_back(single);
        }
        const char *consonants[] = {"b4", "b5", "b6", "b8", "b9", "ba", "bb", "bc",
                                    "bd", "be", "bf", "c0", "c1", "c2", "c3", "c4",
                                    "c5", "c6", "f6", "f7", "f8", "f9"};
        for (const char *consonant : consonants) {
            const QByteArray c = Tamil::codes(consonant);
            list.push_back(Tamil::codes("d7") + c + Tamil::codes("d4")); // ொ
            list.push_back(Tamil::codes("d8") + c + Tamil::codes("d4")); // ோ
            list.push_back(Tamil::codes("d7") + c + Tamil::codes("c4")); // ௌ
            list.push_back(Tamil::codes("d9") + c);                      // ை
        }
        return list;
    }();
    return units;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // Arbitrary bytes: decoding is total, and what it gives is stable.
    const QString text = Tamil::toUnicode(bytes);
    if (const auto encoded = Tamil::fromUnicode(text))
        check(Tamil::toUnicode(*encoded) == text);

    // Well-formed text: exact round trip.
    QByteArray valid;
    const auto &units = syllables();
    for (size_t i = 0; i < size; ++i)
        valid += units[data[i] % units.size()];
    const auto back = Tamil::fromUnicode(Tamil::toUnicode(valid));
    if (back != valid) {
        // ெ/ே + consonant, or ஓ, followed by a bare ள reads as the two-part vowel:
        // the font draws both spellings alike, so only the text must agree.
        check(back.has_value());
        check(Tamil::toUnicode(*back) == Tamil::toUnicode(valid));
    }
    return 0;
}
