// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <optional>

bool parseVoiceSettings(const QString &settings, const QString &text, Utterance *utterance,
                        QString *error)
{
    // The text is only the default: a [[...]] part in the settings replaces it whole. Fields the
    // settings do not name keep what the caller put there.
    utterance->input = text;
    QString rest = settings;
    const qsizetype open = rest.indexOf(QLatin1String("[["));
    if (open >= 0) {
        const qsizetype close = rest.indexOf(QLatin1String("]]"), open);
        if (close < 0) {
            *error = QStringLiteral("unclosed phonemes in \"%1\"").arg(settings);
            return false;
        }
        utterance->input = rest.mid(open, close + 2 - open);
        // The phonemes are cut out before the split because they may contain spaces: "speed=100
        // [[a m]] pitch=40" leaves two settings to parse.
        rest.remove(open, close + 2 - open);
    }
    for (const QString &setting : rest.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = setting.section(QLatin1Char('='), 0, 0);
        const QString value = setting.section(QLatin1Char('='), 1);
        bool known = false;
        if (key == QLatin1String("speed")) {
            // toInt() clears known when the value is no number, so "speed=fast" is refused just
            // like a misspelt key.
            utterance->wordsPerMinute = value.toInt(&known);
        } else if (key == QLatin1String("pitch")) {
            utterance->pitch = value.toInt(&known);
        } else if (key == QLatin1String("voice")) {
            utterance->voice = value;
            known = !value.isEmpty();
        }
        if (!known) {
            *error = QStringLiteral("unknown voice setting \"%1\"").arg(setting);
            return false;
        }
    }
    return true;
}

namespace {

struct VoiceRun
{
    QStringList arguments; // after "-v <voice>"
    QByteArray input;      // on standard input
};

QStringList voiceArguments(const Utterance &utterance, const QStringList &more)
{
    return QStringList{QStringLiteral("-v"), utterance.voice} + more +
           QStringList{QStringLiteral("--stdin")};
}

// Runs espeak-ng once per run and returns what each wrote on standard output.
// espeak-ng is single-threaded and quick; a few processes at once keep every core busy.
std::optional<std::vector<QByteArray>> runVoice(const std::vector<VoiceRun> &runs,
                                                SpeechError *error)
{
    const size_t parallel = size_t(std::max(2, QThread::idealThreadCount() * 2));
    // The voice writes its sound out, yet its audio library looks for a sound
    // server all the same; told of one that is not there, it neither starts one
    // nor, where no runtime folder is set (as for root), makes a folder of its
    // own in /tmp and a link to it in the home.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent"));
    std::vector<QByteArray> outputs(runs.size());
    std::vector<std::pair<size_t, std::unique_ptr<QProcess>>> running;
    size_t next = 0;
    while (next < runs.size() || !running.empty()) {
        while (next < runs.size() && running.size() < parallel) {
            auto process = std::make_unique<QProcess>();
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->setProcessEnvironment(environment);
            process->start(QStringLiteral("espeak-ng"), runs[next].arguments);
            process->write(runs[next].input);
            process->closeWriteChannel();
            running.emplace_back(next, std::move(process));
            ++next;
        }
        // Wait for the oldest; the others keep running meanwhile.
        auto &[index, oldest] = running.front();
        if (!oldest->waitForFinished(60000) || oldest->exitStatus() != QProcess::NormalExit ||
            oldest->exitCode() != 0) {
            *error = {index, QStringLiteral("espeak-ng failed (%1)").arg(oldest->errorString())};
            return std::nullopt;
        }
        outputs[index] = oldest->readAllStandardOutput();
        running.erase(running.begin());
    }
    return outputs;
}

// The phonemes in an utterance's [[...]], one after another, without spaces.
QString givenPhonemes(const QString &input)
{
    static const QRegularExpression brackets(QStringLiteral("\\[\\[(.*?)\\]\\]"));
    QString phonemes;
    for (const auto &match : brackets.globalMatch(input))
        phonemes += match.captured(1);
    return phonemes.remove(u' ');
}

bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

// The voice's phonemes for one word, mended: the tap for its approximant r, and
// dʒ for the z it says for ஜ between vowels (its ழ, z., stays).
QString mended(QString phonemes)
{
    static const QRegularExpression loneZ(QStringLiteral("z(?!\\.)"));
    phonemes.replace(QLatin1Char('r'), QLatin1Char('*'));
    phonemes.replace(loneZ, QStringLiteral("dZ"));
    return phonemes;
}

// The voice's phonemes (its -x) for each utterance that is given as phonemes, or
// for each that is given as text, with the utterance's index.
std::optional<std::vector<std::pair<size_t, QString>>>
voicePhonemes(const std::vector<Utterance> &utterances, bool givenAsPhonemes, SpeechError *error)
{
    std::vector<VoiceRun> runs;
    std::vector<size_t> which;
    for (size_t i = 0; i < utterances.size(); ++i) {
        if (utterances[i].input.startsWith(QLatin1String("[[")) != givenAsPhonemes)
            continue;
        runs.push_back({voiceArguments(utterances[i], {QStringLiteral("-q"), QStringLiteral("-x")}),
                        utterances[i].input.toUtf8()});
        which.push_back(i);
    }
    const auto outputs = runVoice(runs, error);
    if (!outputs)
        return std::nullopt;
    std::vector<std::pair<size_t, QString>> phonemes;
    for (size_t run = 0; run < which.size(); ++run)
        phonemes.emplace_back(which[run], QString::fromUtf8((*outputs)[run]));
    return phonemes;
}

} // namespace

bool spellInPhonemes(std::vector<Utterance> &utterances, SpeechError *error)
{
    const auto texts = voicePhonemes(utterances, false, error);
    if (!texts)
        return false;
    for (const auto &[index, phonemes] : *texts) {
        Utterance &utterance = utterances[index];
        // One phoneme word per word of the text, line by line as the voice breaks
        // the text into clauses.
        const QStringList words =
            phonemes.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        QString spelt;
        qsizetype word = 0;
        bool wordsMatch = true;
        const QString &text = utterance.input;
        for (qsizetype at = 0; at < text.size() && wordsMatch;) {
            if (!isWordPart(text[at])) {
                spelt += text[at++];
                continue;
            }
            while (at < text.size() && isWordPart(text[at]))
                ++at;
            wordsMatch = word < words.size();
            if (wordsMatch)
                spelt += QStringLiteral("[[") + mended(words[word++]) + QStringLiteral("]]");
        }
        if (!wordsMatch || word != words.size()) {
            *error = {index, QStringLiteral("the voice does not read \"%1\" word by word: %2")
                                 .arg(text, words.join(u' '))};
            return false;
        }
        utterance.input = spelt;
    }
    return true;
}

bool voiceTakesPhonemes(const std::vector<Utterance> &utterances, SpeechError *error)
{
    const auto given = voicePhonemes(utterances, true, error);
    if (!given)
        return false;
    for (const auto &[index, phonemes] : *given) {
        const QString taken = phonemes.simplified().remove(u' ');
        const QString &input = utterances[index].input;
        if (taken != givenPhonemes(input)) {
            *error = {index, QStringLiteral("the voice takes %1 as \"%2\"").arg(input, taken)};
            return false;
        }
    }
    return true;
}

std::vector<Clip> speakAll(const std::vector<Utterance> &utterances, SpeechError *error)
{
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        *error = {0, QStringLiteral("no scratch directory: %1").arg(scratch.errorString())};
        return {};
    }
    const auto wavePath = [&](size_t index) {
        return scratch.filePath(QString::number(index) + ".wav");
    };
    std::vector<VoiceRun> runs;
    for (size_t i = 0; i < utterances.size(); ++i) {
        const Utterance &u = utterances[i];
        // --ipa: the voice also writes out the sounds it says, in IPA.
        runs.push_back(
            {voiceArguments(u, {QStringLiteral("-s"), QString::number(u.wordsPerMinute),
                                QStringLiteral("-p"), QString::number(u.pitch),
                                QStringLiteral("--ipa"), QStringLiteral("-w"), wavePath(i)}),
             u.input.toUtf8()});
    }
    const auto said = runVoice(runs, error);
    if (!said)
        return {};

    std::vector<Clip> clips;
    clips.reserve(utterances.size());
    for (size_t i = 0; i < utterances.size(); ++i) {
        const QString ipa = QString::fromUtf8((*said)[i]).simplified();
        if (ipa.contains(QChar(0x0279))) {
            *error = {i, QStringLiteral("the voice says the English r (ɹ) in %1: %2")
                             .arg(utterances[i].input, ipa)};
            return {};
        }
        clips.push_back(readClip(wavePath(i), &error->why));
        if (clips.back().samples.empty()) {
            error->utterance = i;
            if (error->why.isEmpty())
                error->why =
                    QStringLiteral("espeak-ng said nothing for \"%1\"").arg(utterances[i].input);
            return {};
        }
    }
    return clips;
}
