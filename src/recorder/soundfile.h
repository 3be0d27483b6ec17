// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recording the teacher already has, in any format the course can play, taken
// in as a take. The file is read as the course reads a teacher's recording: only a
// regular file of a recording's size, decoded with the same limits, on a thread
// of its own and with a deadline, so that no file (a named pipe, a huge or a
// damaged one) holds up the window.
#pragma once

#include "data/audio.h"

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace SoundFile {

// The file dialog's filters: the sound formats the course plays, then any file.
QStringList nameFilters();

// Reads the file, mixed down to one channel, and hands it to `done` on the
// interface thread while `context` exists; with an empty clip and the reason
// when it cannot be used.
using Done = std::function<void(const Clip &clip, const QString &error)>;
void read(const QString &filePath, QObject *context, const Done &done);

} // namespace SoundFile
