// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tamilcodec.h"

#include <array>
#include <initializer_list>
#include <string_view>

// The font's codes follow the script as it is drawn, left to right: the vowel signs ெ ே ை
// stand before the consonant they belong to, ொ and ோ are ெ/ே + consonant + ா, and ௌ is
// ெ + consonant + the ள-shaped length mark. Dead consonants, many consonants with ு or ூ,
// and டி டீ are glyphs of their own. Unicode keeps the logical order (consonant, then its
// sign), so both directions move the prefix signs across the consonant.
//
// What round-trips. fromUnicode(toUnicode(codes)) gives back the same codes for every string
// written the way the font draws it: ASCII, letters, and syllables that are
//  - a consonant followed by at most one of ா ி ீ and the dead-consonant mark, unless the font
//    has a glyph of its own for the syllable (க் is always 0xa1, never க + mark; டி is always
//    0xdc, never ட + ி; the encoder produces only the single glyph),
//  - ெ ே ை before a consonant, closed after it by ா (ொ ோ) or by the length mark (ௌ).
// ள after ெ + consonant, or after ஓ, is read as the length mark of ௌ or ஔ unless a sign of its
// own follows it (வெளி is ெ வ ள ி), which is how the font's glyphs are told apart as well.
// A sign with no consonant to attach to decodes with a dotted circle as its carrier and encodes
// back from that form. Codes without a glyph decode to U+FFFD and cannot be encoded. The other
// way round, Unicode spellings that the font draws alike (ஓள and ஔ, கெள and கௌ) encode alike.

namespace Tamil {
namespace {

enum Kind : quint8 {
    Letter,    // complete in itself: a vowel, a dead consonant, a ligature
    Consonant, // carries the inherent a and may take one sign
    Sign,      // drawn after its consonant
    Prefix,    // drawn before its consonant
};

struct Glyph
{
    uchar code;
    Kind kind;
    std::u16string_view text;
};

// The font's code chart. Codes missing here have no glyph we know of: 0xa6 0xa9 0xac-0xae 0xb3
// (likely the dead forms of ஞ and வ, which are written with the mark 0xd3 instead, as the
// Grantha dead consonants are), 0xb7, 0xda 0xdb, 0xef 0xf0 0xf3 0xf4 (consonants with ூ),
// 0xfa-0xfc and 0xfe.
// clang-format off
constexpr Glyph chart[] = {
    // dead consonants
    {0xa1, Letter, u"க்"}, {0xa2, Letter, u"த்"}, {0xa3, Letter, u"ம்"}, {0xa4, Letter, u"ப்"},
    {0xa5, Letter, u"ட்"}, {0xa7, Letter, u"ல்"}, {0xa8, Letter, u"ன்"}, {0xaa, Letter, u"ள்"},
    {0xab, Letter, u"ச்"}, {0xaf, Letter, u"ர்"}, {0xb0, Letter, u"ழ்"}, {0xb1, Letter, u"ற்"},
    {0xb2, Letter, u"ய்"},
    // consonants
    {0xb4, Consonant, u"க"}, {0xb5, Consonant, u"ங"}, {0xb6, Consonant, u"ச"},
    {0xb8, Consonant, u"ஞ"}, {0xb9, Consonant, u"ட"}, {0xba, Consonant, u"ண"},
    {0xbb, Consonant, u"த"}, {0xbc, Consonant, u"ந"}, {0xbd, Consonant, u"ப"},
    {0xbe, Consonant, u"ம"}, {0xbf, Consonant, u"ய"}, {0xc0, Consonant, u"ர"},
    {0xc1, Consonant, u"ல"}, {0xc2, Consonant, u"வ"}, {0xc3, Consonant, u"ழ"},
    {0xc4, Consonant, u"ள"}, {0xc5, Consonant, u"ற"}, {0xc6, Consonant, u"ன"},
    // vowels
    {0xc7, Letter, u"அ"}, {0xc8, Letter, u"ஆ"}, {0xc9, Letter, u"இ"}, {0xca, Letter, u"ஈ"},
    {0xcb, Letter, u"உ"}, {0xcc, Letter, u"ஊ"}, {0xcd, Letter, u"எ"}, {0xce, Letter, u"ஏ"},
    {0xcf, Letter, u"ஐ"}, {0xd0, Letter, u"ஒ"}, {0xd1, Letter, u"ஓ"}, {0xd2, Letter, u"ஃ"},
    // signs: the dead-consonant mark and the vowel signs
    {0xd3, Sign, u"்"}, {0xd4, Sign, u"ா"}, {0xd5, Sign, u"ி"}, {0xd6, Sign, u"ீ"},
    {0xd7, Prefix, u"ெ"}, {0xd8, Prefix, u"ே"}, {0xd9, Prefix, u"ை"},
    // ligatures with ி ீ ு ூ
    {0xdc, Letter, u"டி"}, {0xdd, Letter, u"டீ"},
    {0xde, Letter, u"கு"}, {0xdf, Letter, u"சு"}, {0xe0, Letter, u"டு"}, {0xe1, Letter, u"ணு"},
    {0xe2, Letter, u"து"}, {0xe3, Letter, u"நு"}, {0xe4, Letter, u"பு"}, {0xe5, Letter, u"மு"},
    {0xe6, Letter, u"யு"}, {0xe7, Letter, u"ரு"}, {0xe8, Letter, u"லு"}, {0xe9, Letter, u"வு"},
    {0xea, Letter, u"ழு"}, {0xeb, Letter, u"ளு"}, {0xec, Letter, u"று"}, {0xed, Letter, u"னு"},
    {0xee, Letter, u"கூ"}, {0xf1, Letter, u"மூ"}, {0xf2, Letter, u"ரூ"},
    // more dead consonants, the Grantha consonants
    {0xf5, Letter, u"ங்"}, {0xfd, Letter, u"ண்"}, {0xff, Letter, u"ந்"},
    {0xf6, Consonant, u"ஸ"}, {0xf7, Consonant, u"ஜ"}, {0xf8, Consonant, u"ஷ"},
    {0xf9, Consonant, u"ஹ"},
};
// clang-format on

// The vowel signs that are drawn before the consonant; the two-part ones close after it.
struct SplitSign
{
    char16_t sign;
    uchar before;
    uchar after; // 0: nothing after the consonant
};

constexpr SplitSign splitSigns[] = {
    {u'\u0bc6', 0xd7, 0},    // ெ
    {u'\u0bc7', 0xd8, 0},    // ே
    {u'\u0bc8', 0xd9, 0},    // ை
    {u'\u0bca', 0xd7, 0xd4}, // ொ = ெ … ா
    {u'\u0bcb', 0xd8, 0xd4}, // ோ = ே … ா
    {u'\u0bcc', 0xd7, 0xc4}, // ௌ = ெ … ள
};

// ஔ has no glyph of its own: it is ஓ followed by the length mark, the ள glyph.
constexpr char16_t au = u'\u0b94';
constexpr uchar longO = 0xd1;
constexpr uchar lengthMark = 0xc4;

constexpr char16_t dottedCircle = u'\u25cc';

constexpr auto byCode = [] {
    std::array<const Glyph *, 256> index{};
    for (const Glyph &glyph : chart)
        index[glyph.code] = &glyph;
    return index;
}();

QStringView view(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size()));
}

bool isSign(const Glyph *glyph)
{
    return glyph && (glyph->kind == Sign || glyph->kind == Prefix);
}

const Glyph *glyphAt(QByteArrayView codes, qsizetype i)
{
    return i < codes.size() ? byCode[uchar(codes[i])] : nullptr;
}

bool lengthMarkAt(QByteArrayView codes, qsizetype i)
{
    if (i >= codes.size() || uchar(codes[i]) != lengthMark)
        return false;
    const Glyph *next = glyphAt(codes, i + 1);
    return !next || next->kind != Sign;
}

bool closesAt(QByteArrayView codes, qsizetype i, uchar after)
{
    if (after == lengthMark)
        return lengthMarkAt(codes, i);
    return i < codes.size() && uchar(codes[i]) == after;
}

// Decodes the prefix sign at codes[i] together with the consonant it stands before, and the
// closing glyph of a two-part sign. Returns the number of codes consumed.
qsizetype decodePrefixed(QByteArrayView codes, qsizetype i, QString &out)
{
    const uchar before = uchar(codes[i]);
    const Glyph *consonant = glyphAt(codes, i + 1);
    if (!consonant || consonant->kind != Consonant) {
        out += QChar(dottedCircle);
        out += view(byCode[before]->text);
        return 1;
    }
    out += view(consonant->text);
    for (const SplitSign &split : splitSigns) {
        if (split.before == before && split.after && closesAt(codes, i + 2, split.after)) {
            out += QChar(split.sign);
            return 3;
        }
    }
    out += view(byCode[before]->text);
    return 2;
}

const Glyph *longestMatch(QStringView text)
{
    const Glyph *best = nullptr;
    for (const Glyph &glyph : chart) {
        if (text.startsWith(view(glyph.text)) && (!best || glyph.text.size() > best->text.size()))
            best = &glyph;
    }
    return best;
}

const Glyph *consonantFor(QChar letter)
{
    const Glyph *glyph = longestMatch(QStringView(&letter, 1));
    return glyph && glyph->kind == Consonant ? glyph : nullptr;
}

const SplitSign *splitSignFor(QChar sign)
{
    for (const SplitSign &split : splitSigns) {
        if (split.sign == sign.unicode())
            return &split;
    }
    return nullptr;
}

// The codes of the first letter or syllable of text, how much of text it covers, and whether
// it ends in a consonant that the next sign attaches to.
struct Unit
{
    QByteArray codes;
    qsizetype length = 1;
    bool takesSign = false;
};

QByteArray bytes(std::initializer_list<uchar> codes)
{
    QByteArray out;
    for (uchar code : codes)
        out += char(code);
    return out;
}

std::optional<Unit> encodeUnit(QStringView text, bool afterConsonant)
{
    const QChar first = text.front();
    if (first.unicode() < 0x80)
        return Unit{bytes({uchar(first.unicode())})};
    if (first == au)
        return Unit{bytes({longO, lengthMark})};
    if (first == dottedCircle) {
        // The carrier of a lone sign, as the decoder writes it.
        const Glyph *sign = longestMatch(text.sliced(1));
        if (!isSign(sign))
            return std::nullopt;
        return Unit{bytes({sign->code}), 1 + qsizetype(sign->text.size())};
    }
    if (const Glyph *consonant = consonantFor(first); consonant && text.size() > 1) {
        if (const SplitSign *split = splitSignFor(text[1])) {
            QByteArray codes = bytes({split->before, consonant->code});
            if (split->after)
                codes += char(split->after);
            return Unit{codes, 2};
        }
    }
    const Glyph *glyph = longestMatch(text);
    if (!glyph || (isSign(glyph) && !afterConsonant))
        return std::nullopt;
    return Unit{bytes({glyph->code}), qsizetype(glyph->text.size()), glyph->kind == Consonant};
}

} // namespace

QByteArray codes(const char *hexPairs)
{
    return QByteArray::fromHex(hexPairs);
}

QString toUnicode(QByteArrayView glyphCodes)
{
    QString out;
    out.reserve(glyphCodes.size() * 2);
    bool afterConsonant = false;
    for (qsizetype i = 0; i < glyphCodes.size();) {
        const uchar code = uchar(glyphCodes[i]);
        const Glyph *glyph = byCode[code];
        bool consonant = false;
        if (code < 0x80) {
            out += QLatin1Char(char(code));
            ++i;
        } else if (!glyph) {
            out += QChar(QChar::ReplacementCharacter);
            ++i;
        } else if (glyph->kind == Prefix) {
            i += decodePrefixed(glyphCodes, i, out);
        } else if (code == longO && lengthMarkAt(glyphCodes, i + 1)) {
            out += QChar(au);
            i += 2;
        } else {
            if (glyph->kind == Sign && !afterConsonant)
                out += QChar(dottedCircle);
            out += view(glyph->text);
            consonant = glyph->kind == Consonant;
            ++i;
        }
        afterConsonant = consonant;
    }
    return out;
}

std::optional<QByteArray> fromUnicode(QStringView text)
{
    // Composed form: ொ ோ ௌ ஔ arrive as one character each, however they were typed.
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    QByteArray out;
    bool afterConsonant = false;
    for (qsizetype i = 0; i < composed.size();) {
        const std::optional<Unit> unit =
            encodeUnit(QStringView(composed).sliced(i), afterConsonant);
        if (!unit)
            return std::nullopt;
        out += unit->codes;
        i += unit->length;
        afterConsonant = unit->takesSign;
    }
    return out;
}

} // namespace Tamil
