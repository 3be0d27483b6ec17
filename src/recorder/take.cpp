// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "take.h"

#include "shell/content.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Take {

namespace {

// Speech into a microphone peaks far above this; a take that never reaches it
// holds only the room's noise, which normalising would raise to speech loudness.
constexpr double quietestPeakDb = -30.0;
// A clipped wave sits flat at full scale; a few samples in a row there are the mark.
constexpr float clipLevel = 0.99f;
constexpr int clippedRun = 3;
// Shorter than any syllable: a click or a knock, not a recording.
constexpr int shortestMs = 80;

bool clipped(const std::vector<float> &samples)
{
    int run = 0;
    for (float sample : samples) {
        run = std::abs(sample) >= clipLevel ? run + 1 : 0;
        if (run >= clippedRun)
            return true;
    }
    return false;
}

QString contentPath(const QString &fileName)
{
    return QStringLiteral("c:\\tamildir\\") + fileName;
}

} // namespace

QString problem(const Clip &heard)
{
    const auto [low, high] = std::minmax_element(heard.samples.begin(), heard.samples.end());
    const double peak = heard.samples.empty() ? 0.0 : std::max(-double(*low), double(*high));
    if (peak < std::pow(10.0, quietestPeakDb / 20.0))
        return QStringLiteral("The take is silent: the microphone heard nothing louder than "
                              "the room. Check that the microphone is switched on and not "
                              "muted, speak close to it, and record again.");
    if (clipped(heard.samples))
        return QStringLiteral("The take is clipped: it was too loud for the microphone and "
                              "sounds distorted. Speak a little further from the microphone, "
                              "or turn its level down, and record again.");
    Clip trimmed = heard;
    trimSilence(trimmed, 0, 0);
    if (trimmed.seconds() * 1000 < shortestMs)
        return QStringLiteral("The take is too short: only a click was heard. Record the "
                              "whole word again.");
    return {};
}

Clip finished(Clip heard)
{
    finishRecording(heard);
    return heard;
}

bool isReplaced(const QString &fileName)
{
    return Content::resolveTeacher(contentPath(fileName)).fromTeacher;
}

bool save(const Clip &take, const QString &fileName, QString *error)
{
    const QString folder = Content::teacherRoot();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }
    const QString target = QDir(folder).filePath(fileName);
    const QString partial =
        QDir(folder).filePath(QStringLiteral(".") + fileName + QStringLiteral(".part"));
    if (!writeClip(partial, take, error)) {
        QFile::remove(partial);
        return false;
    }
    if (std::rename(QFile::encodeName(partial).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        *error = QStringLiteral("cannot save %1").arg(target);
        QFile::remove(partial);
        return false;
    }
    // The course would go on finding the name under another letter case first.
    for (const QString &entry : QDir(folder).entryList(QDir::Files | QDir::System)) {
        if (entry != fileName && entry.compare(fileName, Qt::CaseInsensitive) == 0)
            QFile::remove(QDir(folder).filePath(entry));
    }
    return true;
}

bool revert(const QString &fileName, QString *error)
{
    const QDir folder(Content::teacherRoot());
    for (const QString &entry :
         folder.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0 &&
            !QFile::remove(folder.filePath(entry))) {
            *error = QStringLiteral("cannot delete %1").arg(folder.filePath(entry));
            return false;
        }
    }
    return true;
}

} // namespace Take
