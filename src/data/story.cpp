// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "story.h"

#include "tamilcodec.h"

namespace {

// The story in the pieces the reading window joins, with nothing between them.
constexpr const char *storyPieces[] = {
    "31 29 20 d0 e7 20 bc d4 aa 20 d0 e7 20 bc d4 b2 20 b4 c5 d5 a1 b4 d9 b9 a1 de a4 20 "
    "d8 bd d4 b2 20 cd e8 a3 e4 20 d0 a8 d9 c5 20 cd e0 a2 e2 a1 d7 b4 d4 fd e0 20",
    "d1 dc bf e2 2e 28 32 29 20 20 c7 a4 d7 bd d4 ea e2 20 de ec a1 d8 b4 20 d0 e7 20 bd "
    "d4 c1 a3 20 c2 ff bb e2 2e 20",
    "28 33 29 20 bd d4 c1 a2 d9 bb a2 20 bb d4 fd dc a4 20 d8 bd d4 de a3 20 d8 bd d4 e2 "
    "20 c7 ff bb 20 bc d4 b2 20 bd d4 c1 a2 bb d5 a7 20",
    "cd a5 dc a4 20 bd d4 af a2 bb e2 2e 20 28 34 29 20 c7 a4 d8 bd d4 e2 20 c7 e2 20 bb "
    "fd ba d6 c0 d5 a7 20 bb a8 ed d9 b9 bf 20",
    "bc d5 c3 d9 c1 a4 20 bd d4 af a2 bb e2 2e 20 20 28 35 29 20 c7 ff bb 20 bc d4 bf d5 "
    "a8 20 c2 d4 bf d5 e8 a3 20 cd e8 a3 e4 20",
    "c9 e7 ff bb d9 bb a4 20 bd d4 af a2 bb 20 c7 ff bb 20 bc d4 b2 20 c7 ff bb 20 cd e8 "
    "a3 d9 bd e6 a3 20",
    "bd d5 e0 f5 b4 d5 a1 d7 b4 d4 aa c4 c1 d4 a3 20 cd a8 ec 20 bc d5 d9 c6 a2 bb e2 2e "
    "20 28 36 29 20 c7 bb c6 d4 a7 20",
    "c7 e2 20 bb a8 ed d9 b9 bf 20 bc d5 c3 d9 c1 d8 bf 20 bd d4 af a2 e2 a1 20 de d9 c1 "
    "a2 bb e2 2e 20",
    "28 37 29 20 cd e8 a3 e4 20 bb fd ba d6 c0 d5 a7 20 c2 d5 ea ff bb e2 2e 20 28 38 29 "
    "20 bd d4 c2 a3 20 bc d4 b2 21 20",
    "ce be d4 b1 c5 a3 20 c7 d9 b9 ff e2 c2 d5 a5 b9 e2 2e 20 28 39 29 20 d8 bd c0 d4 d9 "
    "b6 20 d7 bd e7 20 bc f8 d3 b9 a3 2e 20",
};

} // namespace

QString decodeGlyphCodes(const QString &hexPairs)
{
    // The Latin-1 copy lives until the whole expression ends, so the pointer into it stays valid
    // while codes reads it.
    return Tamil::toUnicode(Tamil::codes(hexPairs.toLatin1().constData()));
}

QByteArray storyCodes()
{
    QByteArray codes;
    // The pieces join with no separator, so the spaces between words must be in the codes
    // themselves, as the 20 that ends each piece.
    for (const char *piece : storyPieces)
        codes += Tamil::codes(piece);
    return codes;
}

QStringList storySentences()
{
    // Decoded only once joined, because toUnicode looks at neighbouring codes: a prefix sign cut
    // off from its consonant would come out on a dotted circle.
    const QString story = Tamil::toUnicode(storyCodes());

    // Sentence k runs from its number to the next one; the first is numbered "1)".
    QStringList sentences;
    qsizetype start = story.indexOf(QLatin1String("1)"));
    // Each round starts at its own number and leaves start at the next one. A missing "1)" gives
    // -1, so the loop never runs and the result is empty.
    for (int k = 1; k <= 9 && start >= 0; ++k) {
        const QString number = k == 1 ? QStringLiteral("1)") : QStringLiteral("(%1)").arg(k);
        const QString nextNumber = QStringLiteral("(%1)").arg(k + 1);
        const qsizetype textStart = start + number.size();
        // The search begins after the current number, so the numbers must stand in rising order.
        // Sentence 9 has no number after it and runs to the end of the story.
        const qsizetype end = k < 9 ? story.indexOf(nextNumber, textStart) : story.size();
        if (end < 0)
            return {};
        // Drops the spaces around the sentence and makes inner runs single: the two spaces after
        // "(2)" both go.
        sentences.append(story.mid(textStart, end - textStart).simplified());
        start = end;
    }
    return sentences.size() == 9 ? sentences : QStringList();
}
