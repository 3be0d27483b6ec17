// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one audio output of the course, so that a click is heard within a few
// milliseconds and every sound is heard whole. The interface thread decodes and
// hands the samples over; a thread of its own feeds them to the audio server
// (AudioStream). A new sound replaces the one still playing, so the learner hears
// the new sound at once rather than after the old one or mixed with it. After a
// short quiet the stream is closed, so an idle course does not wake up; the next
// sound opens a new one, which is as quick.
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QThread>
#include <future>

class AudioStream;

class AudioOutput : public QObject
{
    Q_OBJECT

public:
    // The course's output, created on first use as a child of the application.
    static AudioOutput &instance();

    // False when there is no audio device to play on. Waits for the audio thread
    // to have looked for it, if it is looking.
    bool available();

    // Has the audio thread look for the device and open the stream ahead of the
    // first sound, and hand the audio server a little silence, so that the
    // server's output is awake when the learner first asks. Returns at once.
    void warmUp();

    // The format that play() expects: 16-bit interleaved PCM.
    QAudioFormat format() const { return outputFormat; }

    // Starts playing, replacing whatever still plays. False when nothing can be played.
    bool play(const QByteArray &pcm16);

    // True while a sound is still being played.
    bool busy() const;

signals:
    void finished();

private:
    explicit AudioOutput(QObject *parent);
    ~AudioOutput() override;

    void startStream();
    void soundEnded(int sound);

    QAudioFormat outputFormat;
    QThread audioThread;
    AudioStream *stream = nullptr;
    std::future<bool> opening;
    int lastSound = 0;
    bool settled = false;
    bool usable = false;
    bool playing = false;
};
