// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How far apart two recordings sound, as a learner's ear would roughly judge it:
// the spectrum of each recording frame by frame as mel-frequency cepstral
// coefficients, and the two sequences of frames lined up by dynamic time warping,
// so that a sound said a little faster is not counted as different for that alone.
#pragma once

#include <QString>
#include <array>
#include <vector>

namespace SoundDistance {

// Cepstral coefficients c1..c12 of one 25 ms frame. c0, the frame's overall
// level, is left out: the course sets every recording to the same loudness, and
// the distance is about what a sound is, not how loud it came out.
using Frame = std::array<double, 12>;
using Frames = std::vector<Frame>;

// The frames of a sound file (any format libsndfile reads, mixed down to mono),
// every 10 ms. Empty, with the reason in *error, when the file cannot be read.
Frames framesOf(const QString &path, QString *error);

// The frames of samples at a rate.
Frames framesOf(const std::vector<float> &samples, int rate);

// The mean Euclidean distance between the frames that dynamic time warping pairs,
// with the symmetric steps: a diagonal step counts its frame distance twice, a
// step along one recording only once, and the sum is divided by the number of
// frames of both. 0 for the same sound.
double distance(const Frames &a, const Frames &b);

} // namespace SoundDistance
