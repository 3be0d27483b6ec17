// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "noaudioserver.h"

#include <QFile>

// Both variables stay set for the rest of the process and pass to children it starts later.
void leaveNoAudioServer(const QString &emptyDirectory)
{
    qputenv("PULSE_SERVER", QFile::encodeName(emptyDirectory + QStringLiteral("/no-server")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(emptyDirectory));
}
