// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mediarecorder.h"

#include "shell/windows.h"

// Notes each request in the list of its kind and in the common log, which keeps the sequence
// across kinds. Constructing a recorder puts it in force, and active() finds it again through
// Services, giving null when the instance in force is of another class.
MediaRecorder::MediaRecorder()
{
    install();
}

MediaRecorder *MediaRecorder::active()
{
    return dynamic_cast<MediaRecorder *>(&Services::current());
}

void MediaRecorder::clear()
{
    // Only what was noted is cleared; onMessage and passSoundsThrough stay as the test set them.
    soundCommands.clear();
    waitedWaves.clear();
    messages.clear();
    fatalErrors.clear();
    log.clear();
    exitStatus.reset();
}

void MediaRecorder::record(QStringList &list, const QString &kind, const QString &text)
{
    list.append(text);
    log.append(kind + QStringLiteral(": ") + text);
}

void MediaRecorder::playSound(const QString &command)
{
    record(soundCommands, QStringLiteral("play"), command);
    if (passSoundsThrough)
        Services::playSound(command);
}

void MediaRecorder::playWaveAndWait(const QString &contentPath)
{
    record(waitedWaves, QStringLiteral("wait"), contentPath);
    if (passSoundsThrough)
        Services::playWaveAndWait(contentPath);
}

void MediaRecorder::showMessage(const QString &text)
{
    // Noted before the callback runs, so the callback already finds its message in the list.
    record(messages, QStringLiteral("message"), text);
    if (onMessage)
        onMessage(text);
}

void MediaRecorder::pictureFailed(const QString &contentPath, const QString &)
{
    record(fatalErrors, QStringLiteral("fatal"), contentPath);
    exitStatus = EXIT_FAILURE;
}

void MediaRecorder::endProgram(int status)
{
    Windows::closeAll();
    exitStatus = status;
    log.append(QStringLiteral("end: %1").arg(status));
}
