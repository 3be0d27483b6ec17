// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The audio output in a process of its own (miradole-audio), for when the audio
// library of the course's own process has given up on the audio server: Qt 6.4's
// PulseAudio backend tries once to connect again, three seconds after losing the
// server, and never again if the server's socket is gone by then. A new process
// connects afresh. The course sends it sounds on its standard input; it answers
// on its standard output, a line for each thing that happens: "started <sound>
// <ms>", "ended <sound>", "lost <what>" (it cannot play: the course ends it, and
// tries a new one at the next sound), "waiting <what>" (the server does not
// answer; it plays again once it does), and "gone <sound> <what>" (its library
// has lost the server it had: the course sends that sound to a new one).
#pragma once

#include "wavedata.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <optional>

namespace AudioProcess {

// A sound to play, as the course sends it: not played unless it can start by `startBy`.
QByteArray playRequest(int sound, const WaveData &wave, QDeadlineTimer startBy);

struct Request
{
    int sound = 0;
    WaveData wave;
    QDeadlineTimer startBy;
};

// The first request that has arrived whole, taken from the front of `received`;
// nothing while it is not all there. A request that makes no sense ends the input.
std::optional<Request> takeRequest(QByteArray &received, bool *broken);

// The process's own part: plays what it is sent until its input ends.
int run(int argc, char *argv[]);

} // namespace AudioProcess
