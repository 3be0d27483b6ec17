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
    AudioStream(const QAudioDevice &device, const QAudioFormat &format);
    ~AudioStream() override;

    // Opens the stream; false when the server refuses it.
    bool open();

    // Hands the server a little silence, so that its output is awake for the first sound.
    void warmUp();

    // Starts a sound at once. One still playing is dropped, with what of it the
    // server holds, so the new one is heard as quickly as a first.
    void play(const QByteArray &pcm16, int sound);

signals:
    // The sound has been played out (or could not be).
    void ended(int sound);

private:
    bool start();
    void feed();
    void endSound();
    void rest();

    QAudioDevice device;
    QAudioFormat format;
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
