// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sounds.h"

#include "services.h"

// Forwards sound requests to the Services instance in force at each call, and builds and parses
// the play commands as plain text.
void PlaySoundCommand(const QString &command)
{
    Services::current().playSound(command);
}

void PlayWaveAndWait(const QString &path)
{
    Services::current().playWaveAndWait(path);
}

QString playCommand(const QString &fileName)
{
    return QStringLiteral("Play c:\\tamildir\\") + fileName;
}

QString playedFileName(const QString &command)
{
    // Without a backslash lastIndexOf gives -1, so mid starts at 0 and the whole command comes
    // back.
    return command.mid(command.lastIndexOf(QLatin1Char('\\')) + 1);
}
