// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sound, as every window asks for it: by command, or one file played to its end.
#pragma once

#include <QString>

// Hands a sound command such as "Play c:\tamildir\happy2.wav" to the media
// command interpreter and returns at once; the sound plays on in the background.
// A command that fails plays nothing; the interpreter reports it, the caller
// never learns of it.
void PlaySoundCommand(const QString &command);

// The command that plays a file of the content folder: "Play c:\tamildir\ai.wav"
// for "ai.wav".
QString playCommand(const QString &fileName);
// The file a command plays, by its name: "ai.wav" for "Play c:\tamildir\ai.wav".
QString playedFileName(const QString &command);

// Plays one wave file, such as "c:\tamildir\naan.wav", and returns when it has
// ended, or at once when it cannot be played. While it plays the program takes no
// input (input is kept and handled afterwards) but keeps repainting.
void PlayWaveAndWait(const QString &path);
