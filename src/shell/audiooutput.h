// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one audio output of the course, so that a click is heard within a few
// milliseconds and every sound is heard whole. The interface thread hands decoded
// sound over; a thread of its own converts it and feeds it to the audio server
// (AudioStream). Nothing here waits for that thread, so a server that is slow to
// answer, or does not, holds up no window. A new sound replaces the one still
// playing, so the learner hears the new sound at once rather than after the old
// one or mixed with it. After a short quiet the stream is closed, so an idle
// course does not wake up; the next sound opens a new one, which is as quick.
#pragma once

#include "wavedata.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <future>

class AudioStream;
class QProcess;
class QThread;

class AudioOutput : public QObject
{
    Q_OBJECT

public:
    // The course's output, created on first use as a child of the application.
    static AudioOutput &instance();

    // Whether there is an audio device to play on, once the audio thread has first
    // looked for it; waits for that look, for a few seconds at most. For the tools
    // that need the output's format: the course itself never waits.
    bool available();

    // Has the audio thread look for the device and open the stream ahead of the
    // first sound, and hand the audio server a little silence, so that the
    // server's output is awake when the learner first asks. Returns at once.
    void warmUp();

    // The format the output plays, once available() has said there is one.
    QAudioFormat format() const { return outputFormat; }

    // Starts playing, replacing whatever still plays, and returns at once.
    void play(const WaveData &wave);

    // True from play() until the sound has ended, or could not be played.
    bool busy() const;

    // True since a sound could not be played, until one can again.
    bool silent() const { return lostSound; }

signals:
    // The newest sound has started to play; it lasts soundMs.
    void started(qint64 soundMs);
    void finished();
    // Sound cannot be played (with what has happened, and when it will come
    // back), or can be again; said once each time it changes.
    void lost(const QString &what);
    void regained();

private:
    explicit AudioOutput(QObject *parent);
    ~AudioOutput() override;

    void startStream();
    void handOver(int sound, const WaveData &wave, QDeadlineTimer startBy, const QString &what);
    void soundStarted(int sound, qint64 soundMs);
    void soundEnded(int sound);
    void fallSilent(const QString &what);
    void playElsewhere(const WaveData &wave, int sound, QDeadlineTimer startBy);
    void sendElsewhere();
    void startAudioProcess();
    void endAudioProcess();
    void readElsewhere();
    void forgetRequest(int sound);

    QAudioFormat outputFormat;
    QThread *audioThread = nullptr;
    AudioStream *stream = nullptr;
    std::future<bool> opening;
    int lastSound = 0;
    bool settled = false;
    bool usable = false;
    bool playing = false;
    bool lostSound = false;
    // Once this process's audio library has lost the server, sound goes through
    // an audio process of its own (see audioprocess.h).
    bool elsewhere = false;
    QProcess *audioProcess = nullptr;
    // The newest sound sent there, until it starts or ends: sent again to a new
    // process should that one's library have lost the server in turn.
    QByteArray lastRequest;
    // What the connection that lost the server said, to be said should the new
    // one not play either.
    QString lossToSay;
};
