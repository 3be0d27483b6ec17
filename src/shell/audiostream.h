// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The stream to the desktop's audio server, opened and fed on a thread of its own,
// so that nothing the interface does (a message opening, a window being shown, a
// long repaint) can starve it. It lives on that thread: every call reaches it as a
// queued call, it answers with signals, and it is deleted there.
#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class QAudioSink;
class QIODevice;

class AudioStream : public QObject
{
    Q_OBJECT

public:
    AudioStream();
    ~AudioStream() override;

    // Looks for the audio device and opens the stream to it; false when there is
    // none, or the server refuses it.
    bool open();

    // The format that play() expects, once open() has found the device.
    QAudioFormat streamFormat() const { return format; }

    // Hands the server a little silence, so that its output is awake for the first sound.
    void warmUp();

    // Starts a sound at once. One still playing is dropped, with what of it the
    // server holds, so the new one is heard as quickly as a first.
    void play(const QByteArray &pcm16, int sound);

signals:
    // The sound has been played out (or could not be).
    void ended(int sound);

private:
    bool findDevice();
    bool start();
    void feed();
    void endSound();
    void rest();

    QAudioDevice device;
    QAudioFormat format;
    bool opened = false;
    std::unique_ptr<QAudioSink> sink;
    QPointer<QIODevice> stream;
    QByteArray pending;
    qsizetype written = 0;
    qint64 soundMs = 0;
    int current = 0;
    QElapsedTimer sinceStart;
    QTimer feedTimer{this};
    QTimer quietTimer{this};
};
