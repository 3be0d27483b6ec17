// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A teacher's take, from what the microphone heard (or a sound file the teacher
// chose) to a file in the teacher's folder: checked, then finished by the same
// rules as every recording the course ships (silence trimmed at both ends, brought
// to the course's loudness, no click at either end), and saved where the course
// looks first. A recording the teacher gives up for the course's own is put aside
// in a folder beside the teacher's, where the course never looks, so that it can be
// put back.
#pragma once

#include "data/audio.h"

#include <QString>

namespace Take {

// Where the take came from, which is what the teacher can do about a bad one.
enum class Source { Microphone, File };

// Why a take as heard cannot be used: nothing but quiet, so loud that it clipped,
// or only a click. Empty when it can.
QString problem(const Clip &heard, Source source = Source::Microphone);

// The take as the course will play it.
Clip finished(Clip heard);

// Whether the teacher's folder holds a recording of that name.
bool isReplaced(const QString &fileName);

// Saves a finished take as the teacher's recording of fileName. The file appears
// whole or not at all, so a failure leaves any earlier recording as it was; the
// error names the teacher's folder.
bool save(const Clip &take, const QString &fileName, QString *error);

// The folder a recording given up is kept in: beside the teacher's folder, never
// inside it, so the course cannot pick it up.
QString asideFolder();

// Takes the teacher's recording of fileName (under any letter case) out of the
// teacher's folder into asideFolder(), so the course plays its own again.
bool putAside(const QString &fileName, QString *error);

// Whether a recording of fileName is kept aside and the teacher's folder has none
// now, so it can be put back.
bool canPutBack(const QString &fileName);

// Moves the recording kept aside back into the teacher's folder.
bool putBack(const QString &fileName, QString *error);

} // namespace Take
