// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The media command interpreter: the course's sound commands are text, such as
// "Play c:\tamildir\happy2.wav". The interpreter understands the one verb the
// course uses, Play (in any letter case), followed by the path of a wave file in
// the content folder, optionally in double quotes. It resolves the path inside
// the content folder only, decodes the file on a thread of its own and starts it
// on the audio output. Nothing it does is reported back to the caller: a command
// that cannot be carried out plays nothing and is reported in one line on
// standard error, as is each time sound cannot be played at all. An empty
// command, which a repeat button sends before anything has been said, plays
// nothing and says nothing.
#pragma once

#include <QString>

namespace MediaCommand {

struct Parsed
{
    QString path;  // the content path named by a Play command
    QString error; // why the command is not one, otherwise
    bool ok() const { return error.isEmpty(); }
};

// Splits a command into its verb and path.
Parsed parse(const QString &command);

// Opens the audio output ahead of the first sound, so that the first is heard at
// once too; returns at once.
void prepare();

// Carries out a command and returns at once; the sound plays on.
void execute(const QString &command);

// True while a file asked for is still being read.
bool reading();

// True from a command until its sound has ended, or it is known there is none.
bool busy();

// Plays one content file, such as "c:\tamildir\naan.wav", and returns when it has
// ended or could not be played. User input waits meanwhile; painting goes on.
void playAndWait(const QString &contentPath);

} // namespace MediaCommand
