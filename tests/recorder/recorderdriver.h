// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The recorder driven as a teacher drives it, for the tests with sound and without.
#pragma once

#include <QString>

class QWidget;

// Presses "Use a sound file", types the path into the file dialog and presses
// Enter, then waits for the file to be read (on a thread of its own). False when
// it was not read within a few seconds.
bool useSoundFile(QWidget *recorder, const QString &path);
