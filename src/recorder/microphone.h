// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The default microphone, recording one take at a time into memory, mixed down
// to one channel. It reports the level of what it hears as it goes, for a meter.
#pragma once

#include "data/audio.h"

#include <QAudioFormat>
#include <QElapsedTimer>
#include <QObject>
#include <memory>

class QAudioSource;
class QIODevice;

class Microphone : public QObject
{
    Q_OBJECT

public:
    explicit Microphone(QObject *parent = nullptr);
    ~Microphone() override;

    // Starts a take from the desktop's default input; false, with the reason for
    // the teacher, when there is none or it cannot be opened.
    bool start(QString *error);
    // Ends the take and returns it.
    Clip stop();

    bool recording() const { return device != nullptr; }
    qint64 elapsedMs() const { return recording() ? clock.elapsed() : 0; }

signals:
    // The loudest sample of the latest stretch heard, in dB below full scale.
    void level(double peakDb);

private:
    void readHeard();

    std::unique_ptr<QAudioSource> source;
    QIODevice *device = nullptr;
    QAudioFormat format;
    Clip take;
    QElapsedTimer clock;
};
