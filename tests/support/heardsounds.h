// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sounds on a recording of a sink's monitor (16-bit mono at the recording's rate),
// millisecond by millisecond: where each starts, how long it lasts, its pitch, and
// whether one of the tests' tones was heard whole.
#pragma once

#include "audioserver.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A millisecond of a recording.
constexpr int samplesPerMs = MonitorRecording::recordRate / 1000;
// The test's tones have an amplitude of 8000; a millisecond whose loudest sample
// stays under a quarter of that is quiet.
constexpr int loud = 2000;
// A sound heard later than this after its click belongs to nothing the learner did:
// the course does not start it.
constexpr int answerWithinMs = 1000;

struct Heard
{
    int startMs = 0; // from the start of the recording
    int ms = 0;
    int pitch = 0;  // from the zero crossings
    int gaps = 0;   // quiet stretches of a millisecond or more inside the sound
    int breaks = 0; // steps between samples that no tone of the test makes
};

// Every sound on the recording, by its loudness, millisecond by millisecond.
QList<Heard> heardSounds(const QByteArray &raw);

// Where, from the start of the recording, the sound first rises above the pitch.
int pitchRisesAt(const QByteArray &raw, int pitch);

QString describe(const QList<Heard> &heard);

// Empty when the sound is the tone of that pitch heard whole; otherwise what is wrong.
QString notWhole(const Heard &sound, int pitch, int ms);
