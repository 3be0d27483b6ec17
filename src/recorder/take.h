// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A teacher's take, from what the microphone heard to a file in the teacher's
// folder: checked, then finished by the same rules as every recording the course
// ships (silence trimmed at both ends, brought to the course's loudness, no click
// at either end), and saved where the course looks first.
#pragma once

#include "data/audio.h"

#include <QString>

namespace Take {

// Why a take as heard cannot be used: nothing but quiet, or so loud that the
// microphone clipped it. Empty when it can.
QString problem(const Clip &heard);

// The take as the course will play it.
Clip finished(Clip heard);

// Whether the teacher's folder holds a recording of that name.
bool isReplaced(const QString &fileName);

// Saves a finished take as the teacher's recording of fileName. The file appears
// whole or not at all, so a failure leaves any earlier recording as it was.
bool save(const Clip &take, const QString &fileName, QString *error);

// Deletes the teacher's recording of fileName, under any letter case, so the
// course plays its own again.
bool revert(const QString &fileName, QString *error);

} // namespace Take
