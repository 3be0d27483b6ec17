// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

bool parseVoiceSettings(const QString &settings, const QString &text, Utterance *utterance,
                        QString *error)
{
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
        rest.remove(open, close + 2 - open);
    }
    for (const QString &setting : rest.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = setting.section(QLatin1Char('='), 0, 0);
        const QString value = setting.section(QLatin1Char('='), 1);
        bool known = false;
        if (key == QLatin1String("speed")) {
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

bool voiceTakesPhonemes(const Utterance &utterance, QString *error)
{
    if (!utterance.input.startsWith(QLatin1String("[[")))
        return true;
    // The voice echoes the phonemes it will say; where it meets a name it does not
    // know it drops the rest of the word without a word of warning.
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("espeak-ng"),
                  {QStringLiteral("-v"), utterance.voice, QStringLiteral("-q"),
                   QStringLiteral("-x"), utterance.input});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error = QStringLiteral("espeak-ng failed (%1)").arg(process.errorString());
        return false;
    }
    const QString wanted =
        utterance.input.mid(2, utterance.input.size() - 4).simplified().remove(u' ');
    const QString taken =
        QString::fromUtf8(process.readAllStandardOutput()).simplified().remove(u' ');
    if (taken == wanted)
        return true;
    *error = QStringLiteral("the voice takes %1 as \"%2\"").arg(utterance.input, taken);
    return false;
}

std::vector<Clip> speakAll(const std::vector<Utterance> &utterances, QString *error)
{
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        *error = QStringLiteral("no scratch directory: %1").arg(scratch.errorString());
        return {};
    }
    const auto wavePath = [&](size_t index) {
        return scratch.filePath(QString::number(index) + ".wav");
    };

    // espeak-ng is single-threaded and quick; a few processes at once keep every core busy.
    const size_t parallel = size_t(std::max(2, QThread::idealThreadCount() * 2));
    std::vector<std::unique_ptr<QProcess>> running;
    size_t next = 0;
    while (next < utterances.size() || !running.empty()) {
        while (next < utterances.size() && running.size() < parallel) {
            const Utterance &u = utterances[next];
            auto process = std::make_unique<QProcess>();
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start(QStringLiteral("espeak-ng"),
                           {QStringLiteral("-v"), u.voice, QStringLiteral("-s"),
                            QString::number(u.wordsPerMinute), QStringLiteral("-p"),
                            QString::number(u.pitch), QStringLiteral("-w"), wavePath(next),
                            QStringLiteral("--stdin")});
            process->write(u.input.toUtf8());
            process->closeWriteChannel();
            running.push_back(std::move(process));
            ++next;
        }
        // Wait for the oldest; the others keep running meanwhile.
        const std::unique_ptr<QProcess> &oldest = running.front();
        if (!oldest->waitForFinished(60000) || oldest->exitStatus() != QProcess::NormalExit ||
            oldest->exitCode() != 0) {
            *error = QStringLiteral("espeak-ng failed (%1)").arg(oldest->errorString());
            return {};
        }
        running.erase(running.begin());
    }

    std::vector<Clip> clips;
    clips.reserve(utterances.size());
    for (size_t i = 0; i < utterances.size(); ++i) {
        clips.push_back(readClip(wavePath(i), error));
        if (clips.back().samples.empty()) {
            if (error->isEmpty())
                *error =
                    QStringLiteral("espeak-ng said nothing for \"%1\"").arg(utterances[i].input);
            return {};
        }
    }
    return clips;
}
