// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The course's services as a test sees them: while a MediaRecorder exists it is
// the instance in force, and it records what the windows ask instead of doing it.
// Sound commands and waiting plays are noted, not played; messages are noted and
// answered as if the learner had pressed OK; a picture that would end the course
// is noted and the course goes on with the empty picture; ending the course is noted.
#pragma once

#include "shell/services.h"

#include <QStringList>
#include <functional>
#include <optional>

class MediaRecorder : public Services
{
public:
    MediaRecorder();

    // The recorder in force, if any.
    static MediaRecorder *active();

    QStringList soundCommands; // PlaySoundCommand, in order
    QStringList waitedWaves;   // PlayWaveAndWait, in order
    QStringList messages;      // ShowMessage, in order
    QStringList fatalErrors;   // pictures that would have ended the program
    QStringList log;           // all of the above in one sequence: "play: ...", "wait: ...",
                               // "message: ...", "fatal: ...", "end: <status>"
    std::optional<int> exitStatus;

    // Called while a message is "open", before it counts as answered.
    std::function<void(const QString &)> onMessage;

    // Let sound commands also reach the real interpreter.
    bool passSoundsThrough = false;

    void clear();

    void playSound(const QString &command) override;
    void playWaveAndWait(const QString &contentPath) override;
    void showMessage(const QString &text) override;
    void pictureFailed(const QString &contentPath, const QString &why) override;
    void endProgram(int status) override;

private:
    void record(QStringList &list, const QString &kind, const QString &text);
};
