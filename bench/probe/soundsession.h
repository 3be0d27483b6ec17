// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A long listening session with the course, recorded at the audio server's output:
// the main menu's picture sound clicked again and again with pauses longer than
// the output's quiet time-out, some while the interface thread stalls, and one
// replaced by a new click while it plays; fresh `paplay` runs of the same file,
// before and after, measured the same way.
#pragma once

#include "heard.h"

#include <QString>

class miradole;

// A content file's samples as the course plays them, mono at the given rate.
Samples contentSamples(const QString &contentPath, int rate);

// Prints what was heard of every sound, and the processor time per second of sound.
void measureSoundSession(miradole *menu);
