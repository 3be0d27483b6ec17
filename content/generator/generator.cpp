// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "generator.h"

#include "data/story.h"
#include "pictures.h"
#include "speech.h"
#include "tones.h"

#include <QRegularExpression>

namespace {

// Makes one output file per manifest row, in passes by kind: speech, charts, sounds, then pictures
// and icons. Each pass walks the whole list and skips the kinds it does not handle. The speech
// pass keeps its finished clips in a table by file name, and the chart pass joins clips from that
// table, so it has to run later. Failures go through one helper that records the reason under the
// row's file name and returns false, which ends the run; files already written stay in place.
constexpr int sampleRate = 22050; // espeak-ng's own rate, so speech is never resampled

// Letters are said slowly, so a learner hears short and long vowels apart.
int defaultSpeed(const QString &kind)
{
    return kind == QLatin1String("letter") ? 120 : 140;
}

bool isSpeech(const QString &kind)
{
    static const QStringList kinds = {QStringLiteral("letter"), QStringLiteral("speech"),
                                      QStringLiteral("coded"), QStringLiteral("story")};
    return kinds.contains(kind);
}

} // namespace

Generator::Generator(const QString &sourceDir, const QString &outputDir)
    : source(sourceDir), output(outputDir)
{}

bool Generator::run(const QList<ManifestRow> &rows)
{
    // The chain stops at the first false. Kinds are checked before anything is written, and since
    // speech is finished before charts begin, a chart row may stand above its letters in the
    // manifest.
    return checkAllKindsKnown(rows) && makeSpeech(rows) && makeCharts(rows) && makeSounds(rows) &&
           makePictures(rows);
}

// What a speech row says: its Tamil text, or the text behind its glyph codes
// or its story sentence number.
bool Generator::textOf(const ManifestRow &row, QString *text)
{
    if (row.kind == QLatin1String("coded")) {
        *text = decodeGlyphCodes(row.tamil);
    } else if (row.kind == QLatin1String("story")) {
        const QStringList sentences = storySentences();
        // Sentences are numbered from 1, so "3" picks index 2. Text that is no number converts to
        // 0 and is refused by the range check.
        const int number = row.tamil.toInt();
        if (sentences.isEmpty() || number < 1 || number > sentences.size())
            return fail(row, QStringLiteral("no story sentence %1").arg(row.tamil));
        *text = sentences[number - 1];
    } else {
        *text = row.tamil;
    }
    if (text->contains(QChar::ReplacementCharacter))
        return fail(row, QStringLiteral("holds glyph codes that stand for no letter"));
    // fail returns false, so this is true for text with something in it, and otherwise sets the
    // error and gives false.
    return !text->trimmed().isEmpty() || fail(row, QStringLiteral("nothing to say"));
}

bool Generator::makeSpeech(const QList<ManifestRow> &rows)
{
    // The two lists run in parallel: entry i of each belongs to the same row. The row pointers
    // hold because the caller's list does not change during the call.
    std::vector<Utterance> utterances;
    QList<const ManifestRow *> spoken;
    for (const ManifestRow &row : rows) {
        if (!isSpeech(row.kind))
            continue;
        Utterance utterance;
        // Set before the row's own settings are parsed, so the parser is handed an utterance that
        // already has the usual speed for its kind.
        utterance.wordsPerMinute = defaultSpeed(row.kind);
        QString text;
        if (!textOf(row, &text))
            return false;
        if (!parseVoiceSettings(row.make, text, &utterance, &error))
            return fail(row, error);
        utterances.push_back(utterance);
        spoken.append(&row);
    }
    SpeechError failed;
    std::vector<Clip> clips;
    if (voiceTakesPhonemes(utterances, &failed) && spellInPhonemes(utterances, &failed))
        clips = speakAll(utterances, &failed);
    // If either step before speakAll fails, clips stays empty and the sizes differ, so this one
    // test covers all three steps. The failed index leads back to the row to blame. With no speech
    // rows both sizes are 0 and the index is not used.
    if (clips.size() != utterances.size())
        return fail(*spoken[qsizetype(failed.utterance)], failed.why);
    for (qsizetype i = 0; i < spoken.size(); ++i) {
        Clip &clip = clips[size_t(i)];
        finishRecording(clip);
        if (!save(*spoken[i], clip))
            return false;
        // Stored after finishing, so charts join the same samples that were saved. A repeated file
        // name replaces the earlier clip.
        made.insert(spoken[i]->file, clip);
    }
    return true;
}

// A chart says its letters one after another, each exactly as its own file does.
bool Generator::makeCharts(const QList<ManifestRow> &rows)
{
    for (const ManifestRow &row : rows) {
        if (row.kind != QLatin1String("chart"))
            continue;
        // Points into made rather than copying the clips; nothing may be inserted there while
        // these pointers are in use.
        std::vector<const Clip *> letters;
        for (const QString &file : row.make.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const auto found = made.constFind(file);
            if (found == made.constEnd())
                return fail(row, QStringLiteral("%1 is not a recording made here").arg(file));
            letters.push_back(&found.value());
        }
        if (letters.empty())
            return fail(row, QStringLiteral("no letters"));
        // The joined clip is not finished again, as its parts already were, and it is not added to
        // made, so a chart cannot be built from another chart.
        if (!save(row, join(letters, 350)))
            return false;
    }
    return true;
}

bool Generator::makeSounds(const QList<ManifestRow> &rows)
{
    for (const ManifestRow &row : rows) {
        if (row.kind != QLatin1String("sound"))
            continue;
        std::optional<Clip> clip = synthesise(row.make, sampleRate);
        if (!clip)
            return fail(row, QStringLiteral("no synthesiser named \"%1\"").arg(row.make));
        finishRecording(*clip);
        if (!save(row, *clip))
            return false;
    }
    return true;
}

// "art/dog1.svg 329x353" for a picture. For an icon, each drawing followed by the
// sizes rendered from it: "art/icon-16.svg 16 art/icon.svg 32 48".
bool Generator::makePictures(const QList<ManifestRow> &rows)
{
    for (const ManifestRow &row : rows) {
        if (row.kind == QLatin1String("picture") && !makeBitmap(row))
            return false;
        if (row.kind == QLatin1String("icon") && !makeIcon(row))
            return false;
    }
    return true;
}

bool Generator::makeBitmap(const ManifestRow &row)
{
    // The path may not contain spaces. "art/dog1.svg 329x353" gives the path, 329 and 353 as
    // captures 1 to 3.
    static const QRegularExpression pattern(QStringLiteral("^(\\S+\\.svg) (\\d+)x(\\d+)$"));
    const auto match = pattern.match(row.make);
    if (!match.hasMatch())
        return fail(row, QStringLiteral("\"%1\" is not a drawing and WxH").arg(row.make));
    const QSize size(match.captured(2).toInt(), match.captured(3).toInt());
    return writeBitmap(source.filePath(match.captured(1)), size, output.filePath(row.file),
                       &error) ||
           fail(row, error);
}

bool Generator::makeIcon(const ManifestRow &row)
{
    QList<IconImage> images;
    QString drawing;
    for (const QString &word : row.make.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A drawing stays current until the next one is named: "art/icon-16.svg 16 art/icon.svg 32
        // 48" gives 16 from the first, then 32 and 48 from the second. A size before any drawing,
        // or a word that is no number, is refused below.
        if (word.endsWith(QLatin1String(".svg"))) {
            drawing = source.filePath(word);
            continue;
        }
        const int size = word.toInt();
        if (drawing.isEmpty() || size < 1 || size > 256)
            return fail(row, QStringLiteral("\"%1\" is not a drawing and sizes").arg(row.make));
        images.append({drawing, size});
    }
    return writeIcon(images, output.filePath(row.file), &error) || fail(row, error);
}

bool Generator::checkAllKindsKnown(const QList<ManifestRow> &rows)
{
    // A kind added here also needs a pass that handles it, because the passes silently skip kinds
    // they do not know.
    static const QStringList others = {QStringLiteral("chart"), QStringLiteral("sound"),
                                       QStringLiteral("picture"), QStringLiteral("icon")};
    for (const ManifestRow &row : rows) {
        if (!isSpeech(row.kind) && !others.contains(row.kind))
            return fail(row, QStringLiteral("unknown kind \"%1\"").arg(row.kind));
    }
    return true;
}

bool Generator::save(const ManifestRow &row, const Clip &clip)
{
    return writeClip(output.filePath(row.file), clip, &error) || fail(row, error);
}

bool Generator::fail(const ManifestRow &row, const QString &why)
{
    // Callers may pass error itself as the reason; the full message is built before the
    // assignment, so the old text is still there to read.
    error = QStringLiteral("%1: %2").arg(row.file, why);
    return false;
}
