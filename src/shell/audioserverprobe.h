// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether an audio server may be there to connect to, looked at without the audio
// library: Qt 6.4's connects once and does not look again by itself (see
// audioprocess.h), so the course looks, at a sound, before it starts a process
// that connects afresh. The servers are those the library would try: the ones
// PULSE_SERVER names, else the client configuration's default server, else the
// user's socket and the system's. A local socket counts when something answers on
// it (a server, or the session manager that holds the socket for one), not when
// only its file is left; a server on the network, or one that cannot be told
// apart, counts as there. Takes a few microseconds and never waits.
#pragma once

bool audioServerMayBeThere();
