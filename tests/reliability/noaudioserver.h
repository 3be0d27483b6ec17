// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A machine without sound, for one test process: the audio library finds no server
// socket, and starts none on demand, since a named server that does not exist is
// never spawned. Must be called before the first sound.
#pragma once

#include <QString>

// Points the audio library at a server in `emptyDirectory` that does not exist.
void leaveNoAudioServer(const QString &emptyDirectory);
