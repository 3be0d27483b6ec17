// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The stream to the desktop's audio server, opened and fed on a thread of its own,
// so that nothing the interface does (a message opening, a window being shown, a
// long repaint) can starve it. It lives on that thread: every call reaches it as a
// queued call, it answers with signals, and it is deleted there.
#pragma once

#include "soundconverter.h"
#include "wavedata.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <utility>

class QAudioSink;
class QIODevice;

class AudioStream : public QObject
{
    Q_OBJECT

public:
    AudioStream();
    ~AudioStream() override;

    // Looks for the audio device and opens the stream to it; false, said with
    // lost(), when there is none, or the server refuses it. Tried again at the
    // next sound after a failure, so that sound comes back by itself with the server.
    // Called once, before anything else of the stream.
    bool open();

    // The format of the stream, once open() has found the device.
    QAudioFormat streamFormat() const { return format; }

    // Hands the server a little silence, so that its output is awake for the first sound.
    void warmUp();

    // Starts a sound at once, in the stream's format. One still playing is dropped,
    // with what of it the server holds, so the new one is heard as quickly as a
    // first. A sound that reaches the stream after `startBy` (the thread was held
    // up waiting for a server that does not answer) is not played: heard that
    // late, it would belong to nothing the learner did.
    void play(WaveData wave, int sound, QDeadlineTimer startBy);

signals:
    void started(int sound, qint64 soundMs);
    // The sound has been played out (or could not be).
    void ended(int sound);
    // The first sound that cannot be played, with what has happened and when
    // sound will come back, and the first that can be played again. `waiting`:
    // the library is still connected to a server that does not answer, and this
    // stream plays again once it does.
    void lost(const QString &what, bool waiting);
    void regained();
    // A sound that could not start because the audio library has no server and
    // will not look for one by itself: the stream has played, and cannot be opened
    // again (Qt 6.4's library tries the server it lost once more, seconds later), or
    // there was no server when the library first looked. Handed back, with what has
    // happened, for a connection made afresh to play by `startBy`; it is not said
    // with lost().
    void stranded(int sound, const WaveData &wave, QDeadlineTimer startBy, const QString &what);

private:
    bool reopen();
    bool findDevice();
    bool start();
    std::pair<QString, QString> whyNot() const;
    // serverLost: the audio library lost the server, rather than only being
    // held up by one that did not answer.
    void fallSilent(const QString &why, const QString &until, bool serverLost = true);
    QString lossMessage(const QString &why, const QString &until) const;
    void feed();
    void convertForRoom(qsizetype bytes);
    void endSound();
    void rest();

    QAudioDevice device;
    QAudioFormat format;
    bool opened = false;
    bool everOpened = false;
    bool noServerAtStart = false; // when the library first looked for one
    bool silent = false;          // since the last sound that could not be played
    bool serverWasLost = false;   // said while silent: the library lost the server
    std::unique_ptr<QAudioSink> sink;
    QPointer<QIODevice> stream;
    std::unique_ptr<SoundConverter> converter;
    QByteArray pending; // converted, not yet with the server
    qsizetype sent = 0;
    qint64 soundMs = 0;
    int current = 0;
    QElapsedTimer sinceStart;
    QTimer feedTimer{this};
    QTimer quietTimer{this};
};
