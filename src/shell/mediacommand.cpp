// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mediacommand.h"

#include "audiooutput.h"
#include "content.h"
#include "wavedata.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

namespace MediaCommand {

namespace {

void report(const QString &line)
{
    std::fprintf(stderr, "miradole: %s\n", qUtf8Printable(line));
    std::fflush(stderr);
}

// Missing audio hardware is one fact about the machine, not one per sound.
bool audioReady()
{
    static bool reported = false;
    if (AudioOutput::instance().available())
        return true;
    if (!reported) {
        reported = true;
        report(QStringLiteral("no audio device is available; sounds will not be played"));
    }
    return false;
}

// Resolves and decodes a content file; reports and returns an empty wave on failure.
WaveData decodeResolved(const Content::Resolved &file, const QString &what)
{
    if (!file.ok()) {
        report(QStringLiteral("%1: %2").arg(what, file.error));
        return {};
    }
    WaveData wave = decodeWave(file.filePath);
    if (!wave.ok()) {
        report(QStringLiteral("%1: cannot read %2: %3").arg(what, file.filePath, wave.error));
        return {};
    }
    return wave;
}

// The teacher's recording when it plays, the installed one when it does not.
WaveData loadWave(const QString &contentPath, const QString &what)
{
    const Content::Resolved file = Content::resolve(contentPath);
    if (!file.fromTeacher)
        return decodeResolved(file, what);
    WaveData wave = file.ok() ? decodeWave(file.filePath) : WaveData{};
    const QString why = file.ok() ? wave.error : file.error;
    if (why.isEmpty())
        return wave;
    report(QStringLiteral("%1: the teacher's recording in %2 cannot be played (%3); playing the "
                          "installed one instead")
               .arg(what, Content::teacherRoot(), why));
    return decodeResolved(Content::resolveInstalled(contentPath), what);
}

// The wave in the output's format, or nothing when there is no output to play it on.
QByteArray forOutput(const WaveData &wave)
{
    if (!wave.ok() || wave.samples.empty() || !audioReady())
        return {};
    const QAudioFormat format = AudioOutput::instance().format();
    return toPcm16(wave, format.sampleRate(), format.channelCount());
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

Parsed parse(const QString &command)
{
    const QString text = command.trimmed();
    if (text.isEmpty())
        return {{}, QStringLiteral("empty command")};
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QString verb = text.left(blank);
    if (verb.compare(QLatin1String("play"), Qt::CaseInsensitive) != 0)
        return {{}, QStringLiteral("unknown command %1").arg(quoted(verb))};
    QString path = blank < 0 ? QString() : text.mid(blank + 1).trimmed();
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2);
    if (path.isEmpty())
        return {{}, QStringLiteral("Play names no file")};
    return {path, {}};
}

void prepare()
{
    // The audio thread does the work; from the event loop, so that the first window
    // is made and on its way to the screen before that thread takes a processor.
    QCoreApplication *application = QCoreApplication::instance();
    if (application)
        QTimer::singleShot(0, application, [] { AudioOutput::instance().warmUp(); });
    else
        AudioOutput::instance().warmUp();
}

void execute(const QString &command)
{
    const QString what = QStringLiteral("sound command %1").arg(quoted(command));
    const Parsed parsed = parse(command);
    if (!parsed.ok()) {
        report(QStringLiteral("%1: %2").arg(what, parsed.error));
        return;
    }
    const QByteArray pcm = forOutput(loadWave(parsed.path, what));
    if (!pcm.isEmpty())
        AudioOutput::instance().play(pcm);
}

void playAndWait(const QString &contentPath)
{
    const QString what = QStringLiteral("wave %1").arg(quoted(contentPath));
    const QByteArray pcm = forOutput(loadWave(contentPath, what));
    AudioOutput &output = AudioOutput::instance();
    if (pcm.isEmpty() || !output.play(pcm))
        return;

    // Wait for the end of the sound in a local loop that paints and runs timers but
    // leaves keyboard and mouse input queued until the sound is over. A guard timer
    // ends the wait even if the device never reports the end.
    QEventLoop loop;
    QObject::connect(&output, &AudioOutput::finished, &loop, &QEventLoop::quit);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    const qint64 soundMs = output.format().durationForBytes(pcm.size()) / 1000;
    guard.start(int(soundMs) + 2000);
    if (output.busy())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace MediaCommand
