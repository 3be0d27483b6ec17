// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Mono sound held as floating-point samples while it is made, written out as
// 16-bit PCM WAV, the form every player reads. The course library builds this file
// too, so that the recorder finishes a teacher's take by the same rules.
#pragma once

#include <QString>
#include <vector>

struct Clip
{
    int rate = 22050;
    std::vector<float> samples; // mono, -1..1

    double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0.0; }
};

// Reads a whole sound file (any format libsndfile knows), mixed down to mono.
Clip readClip(const QString &path, QString *error);

// Writes 16-bit PCM WAV. Fails rather than writing a clipped sample.
bool writeClip(const QString &path, const Clip &clip, QString *error);

// Cuts the quiet before the first sound down to leadMs and after the last sound
// down to tailMs. A learner hears silence at the start of a file as delay.
void trimSilence(Clip &clip, int leadMs, int tailMs);

// Brings the sound's loudness (the level of its non-silent parts) to targetDb
// below full scale, unless that would push a peak above peakDb.
void normalise(Clip &clip, double targetDb, double peakDb);

// Short ramps at both ends, so no file starts or stops with a click.
void fadeEnds(Clip &clip, int inMs, int outMs);

// What every recording of the course goes through, the teacher's too: it starts at
// once when played, ends without a click, and stands at the same loudness as every
// other file.
void finishRecording(Clip &clip);

// The clips one after another with a pause between each two.
Clip join(const std::vector<const Clip *> &clips, int pauseMs);

// Level of the non-silent parts, in dB below full scale.
double activeLevelDb(const Clip &clip);
