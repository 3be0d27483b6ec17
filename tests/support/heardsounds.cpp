// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "heardsounds.h"

#include <QStringList>
#include <vector>

namespace {

// Quiet this long parts two sounds; any shorter quiet inside a sound is a dropout.
constexpr int partingMs = 50;
// The largest step between two samples of an 880 Hz tone of that amplitude at this
// rate is 921; a larger one is a break in the wave: samples lost or repeated.
constexpr int largestStep = 1500;
// How far the heard length of a sound may be from its file's.
constexpr int lengthToleranceMs = 20;

struct Recording
{
    const qint16 *samples = nullptr;
    qsizetype count = 0;
    explicit Recording(const QByteArray &raw)
        : samples(reinterpret_cast<const qint16 *>(raw.constData())), count(raw.size() / 2)
    {}
    // Each swing from well below zero to well above, or back, counts once: the quiet
    // ringing that a resampler's filter leaves beside a tone's abrupt end, or noise,
    // crosses zero too, many times a millisecond.
    int crossings(qsizetype from, qsizetype to) const
    {
        constexpr int swing = loud / 2;
        int crossed = 0;
        int side = 0; // the last side swung to: -1, 1, or 0 before the first
        for (qsizetype i = qMax<qsizetype>(from, 0); i < qMin(to, count); ++i) {
            const int now = samples[i] >= swing ? 1 : samples[i] <= -swing ? -1 : 0;
            if (now != 0 && now != side) {
                crossed += side != 0;
                side = now;
            }
        }
        return crossed;
    }
};

} // namespace

// Every sound on the recording, by its loudness, millisecond by millisecond.
QList<Heard> heardSounds(const QByteArray &raw)
{
    const Recording recording(raw);
    std::vector<bool> isLoud;
    for (qsizetype start = 0; start + samplesPerMs <= recording.count; start += samplesPerMs) {
        int peak = 0;
        for (int i = 0; i < samplesPerMs; ++i)
            peak = qMax(peak, qAbs(int(recording.samples[start + i])));
        isLoud.push_back(peak >= loud);
    }
    QList<Heard> heard;
    const int total = int(isLoud.size());
    int ms = 0;
    while (ms < total) {
        if (!isLoud[ms]) {
            ++ms;
            continue;
        }
        Heard sound;
        sound.startMs = ms;
        int end = ms;
        while (end < total) {
            int quiet = end;
            while (quiet < total && !isLoud[quiet])
                ++quiet;
            if (quiet == total || quiet - end >= partingMs)
                break;
            if (quiet > end)
                ++sound.gaps;
            end = quiet;
            while (end < total && isLoud[end])
                ++end;
        }
        sound.ms = end - ms;
        const qsizetype from = qsizetype(ms) * samplesPerMs;
        const qsizetype to = qsizetype(end) * samplesPerMs;
        sound.pitch = recording.crossings(from, to) * 1000 / qMax(1, sound.ms) / 2;
        // The tones start at a zero and stop anywhere: their edges are left out.
        for (qsizetype i = from + 2 * samplesPerMs; i < to - 2 * samplesPerMs; ++i) {
            if (qAbs(recording.samples[i] - recording.samples[i - 1]) > largestStep) {
                ++sound.breaks;
                i += samplesPerMs;
            }
        }
        heard.append(sound);
        ms = end;
    }
    return heard;
}

// Where, from the start of the recording, the sound first rises above the pitch.
int pitchRisesAt(const QByteArray &raw, int pitch)
{
    const Recording recording(raw);
    constexpr int windowMs = 10;
    const int needed = pitch * windowMs * 2 / 1000;
    for (qsizetype start = 0; start + windowMs * samplesPerMs <= recording.count;
         start += samplesPerMs) {
        if (recording.crossings(start, start + windowMs * samplesPerMs) >= needed)
            return int(start / samplesPerMs);
    }
    return -1;
}

QString describe(const QList<Heard> &heard)
{
    QStringList sounds;
    for (const Heard &sound : heard)
        sounds << QStringLiteral("%1 Hz at %2 ms for %3 ms, %4 gaps, %5 breaks")
                      .arg(sound.pitch)
                      .arg(sound.startMs)
                      .arg(sound.ms)
                      .arg(sound.gaps)
                      .arg(sound.breaks);
    return QStringLiteral("heard: ") + sounds.join(QStringLiteral("; "));
}

// Empty when the sound is the tone of that pitch heard whole; otherwise what is wrong.
QString notWhole(const Heard &sound, int pitch, int ms)
{
    if (qAbs(sound.pitch - pitch) > 40)
        return QStringLiteral("pitch %1 Hz instead of %2").arg(sound.pitch).arg(pitch);
    if (qAbs(sound.ms - ms) > lengthToleranceMs)
        return QStringLiteral("%1 ms long instead of %2").arg(sound.ms).arg(ms);
    if (sound.gaps > 0 || sound.breaks > 0)
        return QStringLiteral("%1 gaps and %2 breaks").arg(sound.gaps).arg(sound.breaks);
    return {};
}
