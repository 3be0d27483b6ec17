// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How a plain Qt program plays a wave file: it reads the file, takes the format
// from its header and hands the samples to a new QAudioSink in pull mode.
#pragma once

#include <QBuffer>
#include <QString>
#include <memory>

class QAudioSink;

class PlainSound
{
public:
    PlainSound();
    ~PlainSound();

    // Starts the file, replacing whatever still plays. False when it cannot be read.
    bool play(const QString &wavePath);

    // True while a sound is still being played.
    bool playing() const;

private:
    QBuffer samples;
    std::unique_ptr<QAudioSink> sink;
};
