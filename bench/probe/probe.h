// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the two probes share. A probe is a program that links one side of the
// comparison (the course's library, or the baseline's window), drives it like a
// learner on a real display and prints what it measured, one figure a line:
// "<measure>\t<item>\t<value>". The suite runs the probes of both sides in turn
// and turns their figures into ratios.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace Probe {

double milliseconds(std::int64_t nanoseconds);

// Processor time of the whole process, all its threads, in nanoseconds.
std::int64_t processorTime();

// Prints one figure.
void report(const QString &measure, const QString &item, double value);

// Runs the event loop for a while, as a learner's pause does.
void pause(int milliseconds);

// A learner's pause after the nth sound of a session: 500 to 800 ms, longer than
// the course's quiet time-out for its sound output (300 ms).
int pauseAfterSound(int sound);

// Runs the event loop until the window has been painted and put on the screen the
// first time (or five seconds have passed).
void waitUntilShown(QWidget *window);

// Milliseconds from the start of show() to the window being on the screen; show()
// must create the window and return it.
double timeShowing(const std::function<QWidget *()> &show);

// Milliseconds from the start of start() to the first block of sound handed to
// the audio server, or -1 when none came within two seconds.
double timeToSound(const std::function<void()> &start);

// A learner's left click in the middle of a control.
void click(QWidget *control);

// Resident memory of this process, in kilobytes: all of it, and its parts (the
// heap and other private memory, mapped files such as libraries and fonts, and
// memory shared with the display server for window contents).
struct Resident
{
    double total = -1;
    double anonymous = -1;
    double files = -1;
    double shared = -1;
};
Resident resident();

// Prints the resident memory and its parts.
void reportResident(const QString &item);

// What the process did during a stretch of doing nothing: processor time of all
// its threads, how often its event loop woke up, and how often any of its threads
// went to sleep and had to be woken again (the toolkit's event reader and the
// audio library's threads as well).
struct Quiet
{
    double processorMs = 0;
    int wakeUps = 0;
    int threadWakeUps = 0;
};
Quiet measureQuiet(int milliseconds);

} // namespace Probe
