// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The codec is checked against the course's own texts, which must read as correctly spelled
// Tamil and come back to the very same codes, against spellings typed in Unicode, and against
// arbitrary codes, which must decode without harm.
#include "data/tamilcodec.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The decoder puts this character where a code has no glyph. readsBack() looks for it, and a row
// of rejectsInexpressibleText_data() checks that the encoder refuses it.
const QChar replacement(QChar::ReplacementCharacter);

// Writes codes as pairs split by spaces, the notation of the tables below, so a failing run can be
// copied from the log into a new row.
QString hex(const QByteArray &codes)
{
    return QString::fromLatin1(codes.toHex(' '));
}

// Decoding must be stable: whatever the codes, the text they decode to (when every code has a
// glyph) encodes to codes that decode to the same text.
bool readsBack(const QByteArray &codes)
{
    // The check compares texts, not codes: a run may come back as other codes and still pass, as
    // long as both read the same. The stricter check, on the very same codes, is in
    // decodesCourseText().
    const QString text = Tamil::toUnicode(codes);
    // The encoder refuses a text with the replacement character in it, so there is nothing to
    // compare. For such codes the test shows just that decoding them comes to an end.
    if (text.contains(replacement))
        return true;
    const std::optional<QByteArray> again = Tamil::fromUnicode(text);
    // The test of the optional comes first: a text the encoder refuses makes this false, and the
    // empty optional is never dereferenced.
    return again && Tamil::toUnicode(*again) == text;
}

} // namespace

// Tests both directions of the codec, Tamil::toUnicode() and Tamil::fromUnicode(). Three of the
// tests take their rows from a table; the last two make their own input, one from every syllable
// and one from raw bytes, and need just that the text survives the round trip.
class TestTamilCodec : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds a table by its name, the test's name followed by _data, and runs the test once
    // for each row. Rename the two together, or the test loses its rows.
    void decodesCourseText_data();
    void decodesCourseText();
    void encodesSpelling_data();
    void encodesSpelling();
    void rejectsInexpressibleText_data();
    void rejectsInexpressibleText();
    void everySyllableReadsBack();
    void decodesAnyCodes();
};

// Codes follow the order of the glyphs on the line, Unicode the order of speech. In the row
// "title", d8 c3 d4 is one syllable, ழோ: d8 stands before the consonant c3 and d4 after it, while
// Unicode has the consonant and then a single sign. Next, d9 b6 is சை, again with the sign first.
void TestTamilCodec::decodesCourseText_data()
{
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<QString>("text");
    const auto row = [](const char *name, const char *hexPairs, const char *utf8) {
        QTest::newRow(name) << Tamil::codes(hexPairs) << QString::fromUtf8(utf8);
    };
    row("title", "bb be d5 d8 c3 d4 d9 b6", "தமிழோசை");
    // The last vowel takes two codes, d1 c4. Alone, d1 is ஓ, and c4 is the consonant ள of the next
    // row, so the decoder has to read the pair as ஔ and not as ஓ followed by ள.
    row("vowel chart", "c7 20 c8 20 c9 20 ca 20 cb 20 cc 20 cd 20 ce 20 cf 20 d0 20 d1 20 d1 c4",
        "அ ஆ இ ஈ உ ஊ எ ஏ ஐ ஒ ஓ ஔ");
    // The spaces keep each consonant by itself, so no code can join its neighbour. The last four
    // are not in the order of their codes: f8 comes before f7.
    row("consonant chart",
        "b4 20 b5 20 b6 20 b8 20 b9 20 ba 20 bb 20 bc 20 bd 20 be 20 bf 20 c0 20 c1 20 c2 20 c3 20 "
        "c4 20 c5 20 c6 20 f6 20 f8 20 f7 20 f9",
        "க ங ச ஞ ட ண த ந ப ம ய ர ல வ ழ ள ற ன ஸ ஷ ஜ ஹ");
    row("word tamizh", "bb be d5 b0", "தமிழ்");
    row("word naan", "bc d4 a8", "நான்");
    // Some syllables have a code of their own: dc is டி in one piece, where வீ before it is the
    // consonant c2 and the sign d6. The encoder must choose the single code, or the codes would
    // not come back the same.
    row("word viittule", "c2 d6 a5 dc a7", "வீட்டில்");
    row("word nallaa", "bc a8 c5 d4 b4", "நன்றாக");
    row("word vanteen", "c2 ff d8 bb a8", "வந்தேன்");
    row("word patippen", "bd dc a4 d8 bd a8", "படிப்பேன்");
    row("word viittuku", "c2 d6 a5 e0 a1 de", "வீட்டுக்கு");
    row("word irukkeen", "c9 e7 a1 b4 d5 d8 c5 a8", "இருக்கிறேன்");
    // The space at the end is part of the text, here and in the other sentences, and must survive
    // both directions.
    row("sentence 1", "bc d4 a8 20 bc a8 c5 d4 b4 20 c9 e7 a1 b4 d5 d8 c5 a8 20",
        "நான் நன்றாக இருக்கிறேன் ");
    row("sentence 2", "bc d4 a8 20 c9 e7 a1 b4 d5 d8 c5 a8 20", "நான் இருக்கிறேன் ");
    row("sentence 3", "bc d4 a8 20 c2 d6 a5 dc a7 20 c9 e7 a1 b4 d5 d8 c5 a8 20",
        "நான் வீட்டில் இருக்கிறேன் ");
    row("sentence 4", "bc d4 a8 20 c2 d6 a5 dc a7 20 bc a8 c5 d4 b4 20 c9 e7 a1 b4 d5 d8 c5 a8 20",
        "நான் வீட்டில் நன்றாக இருக்கிறேன் ");
    row("sentence 5", "bc d4 a8 20 c2 d6 a5 dc a7 20 bc a8 c5 d4 b4 20 bd dc a4 d8 bd a8 20",
        "நான் வீட்டில் நன்றாக படிப்பேன் ");
    row("sentence 6", "bc d4 a8 20 bb be d5 b0 20 bd dc a4 d8 bd a8 20", "நான் தமிழ் படிப்பேன் ");
    row("sentence 7", "bc d4 a8 20 bb be d5 b0 20 bc a8 c5 d4 b4 20 bd dc a4 d8 bd a8 20",
        "நான் தமிழ் நன்றாக படிப்பேன் ");
    row("sentence 8", "bc d4 a8 20 bc a8 c5 d4 b4 20 bb be d5 b0 20 bd dc a4 d8 bd a8 20",
        "நான் நன்றாக தமிழ் படிப்பேன் ");
    row("sentence 9", "bc d4 a8 20 c2 d6 a5 dc a7 20 bb be d5 b0 20 bd dc a4 d8 bd a8 20",
        "நான் வீட்டில் தமிழ் படிப்பேன் ");
    row("sentence 10",
        "bc d4 a8 20 c2 d6 a5 dc a7 20 bb be d5 b0 20 bc a8 c5 d4 b4 20 bd dc a4 d8 bd a8 20",
        "நான் வீட்டில் தமிழ் நன்றாக படிப்பேன் ");
    row("sentence 11",
        "bc d4 a8 20 c2 d6 a5 dc a7 20 bc a8 c5 d4 b4 20 bb be d5 b0 20 bd dc a4 d8 bd a8 20",
        "நான் வீட்டில் நன்றாக தமிழ் படிப்பேன் ");
    row("sentence 12", "bc d4 a8 20 c2 d6 a5 dc a7 20 bd dc a4 d8 bd a8 20", "நான் வீட்டில் படிப்பேன் ");
    row("sentence 13", "bc d4 a8 20 c2 d6 a5 e0 a1 de 20 c2 ff d8 bb a8 20", "நான் வீட்டுக்கு வந்தேன் ");
    row("sentence 14", "bc d4 a8 20 c2 ff d8 bb a8 20", "நான் வந்தேன் ");
    row("verdict accepted", "d7 c0 d4 a3 bd 20 b6 c0 d5", "ரொம்ப சரி");
    row("verdict rejected", "bb a4 e4 20 bb a4 e4", "தப்பு தப்பு");
    row("fill-in line 1 before", "cd c6 a1 de 20 c9 a5 c1 d5", "எனக்கு இட்லி");
    row("fill-in line 1 after", "bd d5 dc a1 de a3 2e 20 b6 a4 bd d4 a2 bb d5",
        "பிடிக்கும். சப்பாத்தி");
    row("fill-in line 2", "bd d5 dc a1 b4 d4 e2 2e 20 bc d4 a8 20 bb d5 c6 e5 a3",
        "பிடிக்காது. நான் தினமும்");
    row("fill-in line 3", "c9 a5 c1 d5 20 b6 d4 a4 bd d5 e0 d8 c2 a8 2e 20 b6 d5 c1 20 bc d4 aa",
        "இட்லி சாப்பிடுவேன். சில நாள்");
    row("fill-in line 4", "b4 d4 a4 bd d5 20 de dc a4 d8 bd a8 2e", "காப்பி குடிப்பேன்.");
    row("story piece 1",
        "31 29 20 d0 e7 20 bc d4 aa 20 d0 e7 20 bc d4 b2 20 b4 c5 d5 a1 b4 d9 b9 a1 de a4 20 d8 bd "
        "d4 b2 20 cd e8 a3 e4 20 d0 a8 d9 c5 20 cd e0 a2 e2 a1 d7 b4 d4 fd e0 20",
        "1) ஒரு நாள் ஒரு நாய் கறிக்கடைக்குப் போய் எலும்பு ஒன்றை எடுத்துக்கொண்டு ");
    // The two spaces after "(2)" are in the codes as 20 20. Keep them in the text as well, or the
    // row fails.
    row("story piece 2",
        "d1 dc bf e2 2e 28 32 29 20 20 c7 a4 d7 bd d4 ea e2 20 de ec a1 d8 b4 20 d0 e7 20 bd d4 c1 "
        "a3 20 c2 ff bb e2 2e 20",
        "ஓடியது.(2)  அப்பொழுது குறுக்கே ஒரு பாலம் வந்தது. ");
    row("story piece 3",
        "28 33 29 20 bd d4 c1 a2 d9 bb a2 20 bb d4 fd dc a4 20 d8 bd d4 de a3 20 d8 bd d4 e2 20 c7 "
        "ff bb 20 bc d4 b2 20 bd d4 c1 a2 bb d5 a7 20",
        "(3) பாலத்தைத் தாண்டிப் போகும் போது அந்த நாய் பாலத்தில் ");
    row("story piece 4",
        "cd a5 dc a4 20 bd d4 af a2 bb e2 2e 20 28 34 29 20 c7 a4 d8 bd d4 e2 20 c7 e2 20 bb fd ba "
        "d6 c0 d5 a7 20 bb a8 ed d9 b9 bf 20",
        "எட்டிப் பார்த்தது. (4) அப்போது அது தண்ணீரில் தன்னுடைய ");
    row("story piece 5",
        "bc d5 c3 d9 c1 a4 20 bd d4 af a2 bb e2 2e 20 20 28 35 29 20 c7 ff bb 20 bc d4 bf d5 a8 20 "
        "c2 d4 bf d5 e8 a3 20 cd e8 a3 e4 20",
        "நிழலைப் பார்த்தது.  (5) அந்த நாயின் வாயிலும் எலும்பு ");
    row("story piece 6",
        "c9 e7 ff bb d9 bb a4 20 bd d4 af a2 bb 20 c7 ff bb 20 bc d4 b2 20 c7 ff bb 20 cd e8 a3 d9 "
        "bd e6 a3 20",
        "இருந்ததைப் பார்த்த அந்த நாய் அந்த எலும்பையும் ");
    // In கொள்ள, the codes d7 b4 d4 aa c4, the c4 is the consonant ள: the d4 has already closed the
    // syllable that d7 opened. Compare "au around consonant" below, where c4 is part of the sign.
    row("story piece 7",
        "bd d5 e0 f5 b4 d5 a1 d7 b4 d4 aa c4 c1 d4 a3 20 cd a8 ec 20 bc d5 d9 c6 a2 bb e2 2e 20 28 "
        "36 29 20 c7 bb c6 d4 a7 20",
        "பிடுங்கிக்கொள்ளலாம் என்று நினைத்தது. (6) அதனால் ");
    row("story piece 8",
        "c7 e2 20 bb a8 ed d9 b9 bf 20 bc d5 c3 d9 c1 d8 bf 20 bd d4 af a2 e2 a1 20 de d9 c1 a2 bb "
        "e2 2e 20",
        "அது தன்னுடைய நிழலையே பார்த்துக் குலைத்தது. ");
    row("story piece 9",
        "28 37 29 20 cd e8 a3 e4 20 bb fd ba d6 c0 d5 a7 20 c2 d5 ea ff bb e2 2e 20 28 38 29 20 bd "
        "d4 c2 a3 20 bc d4 b2 21 20",
        "(7) எலும்பு தண்ணீரில் விழுந்தது. (8) பாவம் நாய்! ");
    // Most dead consonants here are one code, as b1 for ற், but ஷ் is written as the consonant f8
    // followed by the separate mark d3.
    row("story piece 10",
        "ce be d4 b1 c5 a3 20 c7 d9 b9 ff e2 c2 d5 a5 b9 e2 2e 20 28 39 29 20 d8 bd c0 d4 d9 b6 20 "
        "d7 bd e7 20 bc f8 d3 b9 a3 2e 20",
        "ஏமாற்றம் அடைந்துவிட்டது. (9) பேராசை பெரு நஷ்டம். ");
    row("gloss One day", "d0 e7 20 bc d4 aa", "ஒரு நாள்");
    row("gloss Meat shop", "b4 c5 d5 a1 b4 d9 b9", "கறிக்கடை");
    row("gloss Bone", "cd e8 a3 e4", "எலும்பு");
    row("gloss Across - On the way", "de ec a1 d8 b4", "குறுக்கே");
    row("gloss Bridge", "bd d4 c1 a3", "பாலம்");
    row("gloss Cross - Jump", "bb d4 fd e0", "தாண்டு");
    row("gloss Peek at", "cd a5 dc a4 bd d4 af", "எட்டிப்பார்");
    row("gloss Shadow", "bc d5 c3 a7", "நிழல்");
    row("gloss Grab", "bd d5 e0 f5 de", "பிடுங்கு");
    row("gloss Bark", "de d9 c1", "குலை");
    row("gloss Disappointment", "ce be d4 b1 c5 a3", "ஏமாற்றம்");
    row("gloss Greedy", "d8 bd c0 d4 d9 b6", "பேராசை");
    row("gloss Big", "d7 bd e7", "பெரு");
    row("gloss Loss", "bc f8 d3 b9 a3", "நஷ்டம்");
    row("question 1",
        "bc d4 b2 20 b4 c5 d5 d9 bf 20 cd e0 a2 e2 a1 d7 b4 d4 fd e0 20 d1 dc bf e2 2e",
        "நாய் கறியை எடுத்துக்கொண்டு ஓடியது.");
    row("question 2",
        "bc d4 b2 20 d1 dc a1 d7 b4 d4 fd dc e7 ff bb 20 d8 bd d4 e2 20 de ec a1 d8 b4 20 d0 e7 20 "
        "c8 ec 20 c2 ff bb e2 2e",
        "நாய் ஓடிக்கொண்டிருந்த போது குறுக்கே ஒரு ஆறு வந்தது.");
    row("question 3",
        "bb fd ba d6 e7 a1 de aa 20 bc d4 bf d5 a8 20 bc d5 c3 a7 20 d7 bb c0 d5 ff bb e2 2e",
        "தண்ணீருக்குள் நாயின் நிழல் தெரிந்தது.");
    row("question 4", "cd e8 a3 e4 20 bb d9 c0 bf d5 a7 20 c2 d5 ea ff bb e2 2e",
        "எலும்பு தரையில் விழுந்தது.");
    row("question 5", "bc d4 b2 20 ce be d4 ff e2 c2 d5 a5 b9 e2 2e", "நாய் ஏமாந்துவிட்டது.");
    row("question 6",
        "bb fd ba d6 e7 a1 de aa 20 c9 e7 ff bb 20 bc d4 b2 20 cd e8 a3 d9 bd ab 20 b6 d4 a4 bd d5 "
        "a5 b9 e2 2e",
        "தண்ணீருக்குள் இருந்த நாய் எலும்பைச் சாப்பிட்டது.");
    row("question 7", "bf d4 e7 a3 20 d8 bd c0 d4 d9 b6 a4 20 bd b9 a1 ee b9 d4 e2 2e",
        "யாரும் பேராசைப் படக்கூடாது.");
    row("option 1", "d0 a8 ec", "ஒன்று");
    row("option 2", "c9 c0 fd e0", "இரண்டு");
    row("option 3", "f1 a8 ec", "மூன்று");
    row("situation 1",
        "cd f5 b4 aa 20 c2 d6 a5 dc a7 20 b6 c6 d5 a1 b4 d5 c3 d9 be 20 d0 e7 20 bd d4 af a5 dc 20 "
        "d9 c2 a2 bb d5 e7 a1 b4 d5 d8 c5 d4 a3 2e 20 cb f5 b4 c4 d4 a7 20 c2 c0 e5 dc e6 be d4 3f",
        "எங்கள் வீட்டில் சனிக்கிழமை ஒரு பார்ட்டி வைத்திருக்கிறோம். உங்களால் வரமுடியுமா?");
    row("reply 1",
        "b6 c0 d5 2e 20 bd c0 c2 d4 bf d5 a7 d9 c1 2e 20 c9 a8 d7 c6 d4 e7 20 bc d4 aa 20 bd d4 af "
        "a1 b4 c1 d4 a3 2e",
        "சரி. பரவாயில்லை. இன்னொரு நாள் பார்க்கலாம்.");
    row("situation 2", "c9 a8 ed a3 20 c9 c0 fd e0 20 c9 a5 c1 d5 20 d8 bd d4 e0 b4 d5 d8 c5 a8 2e",
        "இன்னும் இரண்டு இட்லி போடுகிறேன்.");
    row("reply 2", "b6 c0 d5 2e 20 d8 bd d4 b9 c2 d5 a7 d9 c1 2e", "சரி. போடவில்லை.");
    row("situation 3",
        "d0 e7 20 b9 f7 a8 20 c8 a4 bd d5 aa 20 c9 e7 bd a2 bb d5 d9 bf ff e2 20 f2 bd d4 b2 2e",
        "ஒரு டஜன் ஆப்பிள் இருபத்தியைந்து ரூபாய்.");
    row("reply 3",
        "b6 c0 d5 2e 20 cb f5 b4 eb a1 b4 d4 b4 20 c9 c0 fd e0 20 f2 bd d4 b2 20 de d9 c5 a2 e2 a2 "
        "20 bb e7 b4 d5 d8 c5 a8 2e",
        "சரி. உங்களுக்காக இரண்டு ரூபாய் குறைத்துத் தருகிறேன்.");
}

void TestTamilCodec::decodesCourseText()
{
    QFETCH(QByteArray, codes);
    QFETCH(QString, text);
    // Both directions are checked on the same row, so a mistake in one cannot be hidden by a
    // matching mistake in the other.
    QCOMPARE(Tamil::toUnicode(codes), text);
    // With the expected codes wrapped in an optional, a refused text shows up as a plain mismatch.
    QCOMPARE(Tamil::fromUnicode(text), std::optional<QByteArray>(codes));
}

// The columns stand the other way round from decodesCourseText_data(), text first, as the text is
// what is given here. Values go into a row in the order of its columns, so the row helper must
// keep to it.
void TestTamilCodec::encodesSpelling_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("codes");
    const auto row = [](const char *name, const QString &text, const char *hexPairs) {
        QTest::newRow(name) << text << Tamil::codes(hexPairs);
    };
    // One sign in Unicode becomes two codes, d7 before the consonant and d4 after it: கொ is d7 b4
    // d4.
    row("o around consonant", u"கொம்பு"_s, "d7 b4 d4 a3 e4");
    row("oo around consonant", u"கோயில்"_s, "d8 b4 d4 bf d5 a7");
    row("au around consonant", u"கௌரவம்"_s, "d7 b4 c4 c0 c2 a3");
    // Here c4 also follows a consonant that has d7 before it, as in the row above, yet it is the
    // letter ள, because the sign d5 comes next and needs a consonant to stand on: d7 c2 is வெ and
    // c4 d5 is ளி.
    row("e before la with its own sign", u"வெளியே"_s, "d7 c2 c4 d5 d8 bf");
    // Typed as two signs, ெ and ா, where other input has the single ொ. Both spellings must give
    // the same codes, d7 bd d4 for பொ.
    row("decomposed o", u"ப\u0bc6\u0bbeங்கல்"_s, "d7 bd d4 f5 b4 a7");
    row("decomposed au", u"\u0b92\u0bd7வை"_s, "d1 c4 d9 c2");
    // The sign d9 belongs to the consonant after it, c3, and not to the single code e3 (நு) before
    // it.
    row("ai before consonant after ligature", u"நுழைவு"_s, "e3 d9 c3 e9");
    row("u ligature", u"சுவர்"_s, "df c2 af");
    row("ii ligature", u"டீ"_s, "dd");
    row("aytham", u"அஃது"_s, "c7 d2 e2");
    row("grantha dead consonant", u"இஷ்டம்"_s, "c9 f8 d3 b9 a3");
    // ஞ் has to be put together from the consonant b8 and the mark d3.
    row("dead consonant without own glyph", u"கொஞ்சம்"_s, "d7 b4 d4 b8 d3 b6 a3");
    row("ascii around tamil", u"(2) ஒரு பாலம்!"_s, "28 32 29 20 d0 e7 20 bd d4 c1 a3 21");
    // A sign with no consonant is held by the dotted circle U+25CC in the text. The circle has no
    // code of its own: the pair becomes the single code d4, and decoding d4 brings the circle
    // back.
    row("lone sign on carrier", u"\u25cc\u0bbe"_s, "d4");
    row("empty", QString(), "");
    QString ascii;
    // From the space to the tilde, 0x20 to 0x7e, 95 characters in all.
    for (char c = 0x20; c < 0x7f; ++c)
        ascii += QLatin1Char(c);
    // Added without the row helper, since the expected codes are the characters' own bytes and not
    // a string of hex pairs.
    QTest::newRow("printable ascii") << ascii << ascii.toLatin1();
}

void TestTamilCodec::encodesSpelling()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, codes);
    QCOMPARE(Tamil::fromUnicode(text), std::optional<QByteArray>(codes));
    // Decoding gives composed text, so a row typed in separate signs is composed before the
    // comparison: ப with ெ and ா comes back as ப with ொ.
    QCOMPARE(Tamil::toUnicode(codes), text.normalized(QString::NormalizationForm_C));
}

// One character that cannot be written makes the encoder refuse the whole text: the first three
// letters of "café" are plain ASCII, and still no codes are returned.
void TestTamilCodec::rejectsInexpressibleText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("latin beyond ascii") << u"café"_s;
    QTest::newRow("cyrillic") << u"да"_s;
    QTest::newRow("devanagari") << u"नमस्ते"_s;
    QTest::newRow("tamil digit") << u"௧"_s;
    QTest::newRow("syllable without glyph") << u"ஙு"_s;
    // A sign needs something to stand on. The same sign after the dotted circle is accepted, in
    // the row "lone sign on carrier".
    QTest::newRow("sign at start") << u"ாக"_s;
    QTest::newRow("sign after vowel") << u"அா"_s;
    QTest::newRow("second sign") << u"கிா"_s;
    QTest::newRow("carrier without sign") << u"\u25ccக"_s;
    QTest::newRow("replacement character") << QString(replacement);
    // This character takes two UTF-16 units, so it also covers an encoder that goes through the
    // text unit by unit.
    QTest::newRow("outside the basic plane") << u"நாய்\U0001F415"_s;
}

void TestTamilCodec::rejectsInexpressibleText()
{
    QFETCH(QString, text);
    QCOMPARE(Tamil::fromUnicode(text), std::nullopt);
}

void TestTamilCodec::everySyllableReadsBack()
{
    // Every vowel, and every consonant bare, with each vowel sign and with the dead-consonant
    // mark; only some consonants have a glyph with ு or ூ.
    QStringList syllables = u"அ ஆ இ ஈ உ ஊ எ ஏ ஐ ஒ ஓ ஔ ஃ"_s.split(u' ');
    // The last sign is the dead-consonant mark. The two-part vowel signs, U+0BCA to U+0BCC, are in
    // their composed form, so the decoded text can be compared as it is, without normalizing.
    const QString signs =
        u"\u0bbe\u0bbf\u0bc0\u0bc1\u0bc2\u0bc6\u0bc7\u0bc8\u0bca\u0bcb\u0bcc\u0bcd"_s;
    // With 22 consonants, each bare and with 12 signs, and the 13 entries above, the list has 299
    // syllables.
    for (const QChar consonant : u"கஙசஞடணதநபமயரலவழளறனஸஷஜஹ"_s) {
        syllables << QString(consonant);
        for (const QChar sign : signs)
            syllables << QString(consonant) + sign;
    }
    for (const QString &syllable : std::as_const(syllables)) {
        const std::optional<QByteArray> codes = Tamil::fromUnicode(syllable);
        // Only these two signs may be refused, as in ஙு. A syllable with one of them that does
        // have codes goes on to the checks below like any other.
        if (!codes && (syllable.endsWith(u'\u0bc1') || syllable.endsWith(u'\u0bc2')))
            continue;
        // Ends the test before the next line can dereference an empty optional.
        QVERIFY2(codes, qPrintable(syllable));
        QCOMPARE(Tamil::toUnicode(*codes), syllable);
    }
}

void TestTamilCodec::decodesAnyCodes()
{
    // Every run of one or two bytes, 256 times 257 or 65792 in all, including control codes and
    // zero.
    for (int first = 0; first < 256; ++first) {
        // A second of -1 stands for no second byte, so each first byte is also tried alone.
        for (int second = -1; second < 256; ++second) {
            QByteArray codes(1, char(first));
            if (second >= 0)
                codes += char(second);
            if (!readsBack(codes))
                QFAIL(qPrintable(hex(codes)));
        }
    }
    // Longer runs, mostly of Tamil codes, meet the prefix signs in every position.
    QRandomGenerator random(20240611);
    // The seed is fixed, so the same 20000 runs are made each time and a failure can be repeated.
    // Changing the seed or the order of the draws changes all of them.
    for (int run = 0; run < 20000; ++run) {
        // From 3 to 23 codes, as the upper bound is left out; shorter runs are covered above. The
        // bytes start uninitialized because the loop below sets every one.
        QByteArray codes(random.bounded(3, 24), Qt::Uninitialized);
        // About one code in eight is a space, which leaves prefix signs with no consonant after
        // them; the rest are spread over 0xa1 to 0xff.
        for (char &code : codes)
            code = char(random.bounded(8) == 0 ? 0x20 : random.bounded(0xa1, 0x100));
        if (!readsBack(codes))
            QFAIL(qPrintable(hex(codes)));
    }
}

// Nothing here needs an application object, an event loop or a display, so the test runs without
// them.
QTEST_APPLESS_MAIN(TestTamilCodec)
#include "tst_tamilcodec.moc"
