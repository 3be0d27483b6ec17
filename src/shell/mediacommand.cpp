// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mediacommand.h"

#include "audiooutput.h"
#include "content.h"
#include "wavedata.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

namespace MediaCommand {

namespace {

// How long a file may take to decode before the course gives up on it, so that
// the installed recording is still heard within a second of the click.
constexpr int decodeWithinMs = 400;
// How long a waiting play waits for its sound to start: for a teacher's file to
// miss its deadline, the installed one to be read and the output to start it.
constexpr int startWithinMs = 2 * decodeWithinMs + 1000;
// And, once it has, beyond the sound's own length for the output to say it has ended.
constexpr int endWithinMs = 2000;

using Ready = WaveReady;

// The newest sound asked for; a sound ready after a newer one was asked for is not played.
int latestRequest = 0;
// Sounds asked for whose files are still being read.
int beingRead = 0;

void report(const QString &line)
{
    std::fprintf(stderr, "miradole: %s\n", qUtf8Printable(line));
    std::fflush(stderr);
}

// A machine without sound, or an audio server gone away, is one fact, not one per sound.
void reportLostSound()
{
    static bool listening = false;
    if (listening)
        return;
    listening = true;
    QObject::connect(&AudioOutput::instance(), &AudioOutput::lost, &report);
}

void decodeInstalled(const Content::Resolved &file, const QString &what, const Ready &ready)
{
    if (!file.ok()) {
        report(QStringLiteral("%1: %2").arg(what, file.error));
        ready({});
        return;
    }
    decodeInBackground(
        file.filePath, [what, filePath = file.filePath, ready](const WaveData &wave) {
            if (!wave.ok())
                report(QStringLiteral("%1: cannot read %2: %3").arg(what, filePath, wave.error));
            ready(wave);
        });
}

// The teacher's recording when it plays, the installed one when it does not.
void load(const QString &contentPath, const QString &what, const Ready &ready)
{
    const Content::Resolved file = Content::resolve(contentPath);
    if (!file.fromTeacher) {
        decodeInstalled(file, what, ready);
        return;
    }
    const auto playInstalled = [contentPath, what, ready, file](const QString &why) {
        if (Content::markUnusable(file)) {
            report(QStringLiteral("%1: the teacher's recording in %2 cannot be played (%3); "
                                  "playing the installed one instead")
                       .arg(what, Content::teacherRoot(), why));
        }
        decodeInstalled(Content::resolveInstalled(contentPath), what, ready);
    };
    if (!file.ok() || Content::knownUnusable(file)) {
        playInstalled(file.error);
        return;
    }
    // A file that was only slow to read is tried again at the next click.
    const auto slowButGood = [file](const WaveData &wave) {
        if (wave.ok())
            Content::markUsable(file);
    };
    decodeInBackground(
        file.filePath,
        [playInstalled, ready](const WaveData &wave) {
            if (wave.ok())
                ready(wave);
            else
                playInstalled(wave.error);
        },
        decodeWithinMs, slowButGood);
}

// Plays the wave unless a newer sound has been asked for; false when nothing plays.
bool playNewest(int request, const WaveData &wave)
{
    --beingRead;
    if (request != latestRequest || !wave.ok() || wave.samples.empty())
        return false;
    AudioOutput::instance().play(wave);
    return true;
}

// Reads the file and plays it once read, unless a newer sound has been asked for by then.
void playWhenRead(const QString &contentPath, const QString &what)
{
    const int request = ++latestRequest;
    ++beingRead;
    load(contentPath, what, [request](const WaveData &wave) { playNewest(request, wave); });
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
    // is made and on its way to the screen before the output is even made.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        reportLostSound();
        AudioOutput::instance().warmUp();
    });
}

bool reading()
{
    return beingRead > 0;
}

bool busy()
{
    return reading() || AudioOutput::instance().busy();
}

void execute(const QString &command)
{
    // What a "Say it again" button repeats before anything has been said: a click
    // like any other, with nothing to play and nothing to say.
    if (command.trimmed().isEmpty())
        return;
    const QString what = QStringLiteral("sound command %1").arg(quoted(command));
    const Parsed parsed = parse(command);
    if (!parsed.ok()) {
        report(QStringLiteral("%1: %2").arg(what, parsed.error));
        return;
    }
    reportLostSound();
    playWhenRead(parsed.path, what);
}

void playAndWait(const QString &contentPath)
{
    const QString what = QStringLiteral("wave %1").arg(quoted(contentPath));
    reportLostSound();
    AudioOutput &output = AudioOutput::instance();
    // Without sound there is nothing to wait for; the sound is still tried, so that
    // the output finds out when sound is back. What the audio thread has already
    // said of it counts.
    QCoreApplication::sendPostedEvents(&output, QEvent::MetaCall);
    if (output.silent()) {
        playWhenRead(contentPath, what);
        return;
    }

    // Wait for the end of the sound in a local loop that paints and runs timers but
    // leaves keyboard and mouse input queued until the sound is over. A guard timer
    // ends the wait even if the sound never starts or the device never reports its end.
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&output, &AudioOutput::started, &loop,
                     [&guard](qint64 soundMs) { guard.start(int(soundMs) + endWithinMs); });
    QObject::connect(&output, &AudioOutput::finished, &loop, &QEventLoop::quit);
    guard.start(startWithinMs);
    const int request = ++latestRequest;
    ++beingRead;
    // Nothing to play may be known before the loop runs, or after the wait has ended.
    auto nothingToPlay = std::make_shared<bool>(false);
    QPointer<QEventLoop> waiting = &loop;
    load(contentPath, what, [request, waiting, nothingToPlay](const WaveData &wave) {
        if (playNewest(request, wave))
            return;
        *nothingToPlay = true;
        if (waiting)
            waiting->quit();
    });
    if (!*nothingToPlay)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace MediaCommand
