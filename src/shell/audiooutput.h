// The one audio output of the course: a single stream to the desktop's audio
// server, kept open and fed in push mode, so that a click is heard within a few
// milliseconds. A new sound replaces the one still playing, so the learner hears
// the new sound at once rather than after the old one or mixed with it. After a
// short quiet the stream is suspended, so an idle course does not wake up.
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class QAudioSink;
class QIODevice;

class AudioOutput : public QObject
{
    Q_OBJECT

public:
    // The course's output, created on first use as a child of the application.
    static AudioOutput &instance();

    // False when there is no audio device to play on.
    bool available();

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

    bool open();
    void feed();
    void rest();

    QAudioFormat outputFormat;
    std::unique_ptr<QAudioSink> sink;
    QPointer<QIODevice> stream;
    QByteArray pending;
    qsizetype written = 0;
    qint64 soundMs = 0;
    QElapsedTimer sinceStart;
    QTimer feedTimer;
    QTimer quietTimer;
    bool triedToOpen = false;
    bool playing = false;
};
