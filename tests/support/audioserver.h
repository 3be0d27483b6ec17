// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A private audio server for one test process, with a null sink (optionally more
// modules), and what the tests need to hear through it: a recording of a sink's
// monitor, and the pitches and sounds in such a recording.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

class PrivateAudioServer
{
public:
    PrivateAudioServer() = default;
    ~PrivateAudioServer();
    PrivateAudioServer(const PrivateAudioServer &) = delete;
    PrivateAudioServer &operator=(const PrivateAudioServer &) = delete;

    // Starts the server with a null sink of that name and points the process at it.
    // False, with the reason, when the server's programs are not installed. As the
    // desktop's session manager does, the test holds the server's socket and hands
    // it to each server it starts: a program that connects while the server is away
    // waits for it rather than being refused.
    bool start(const QString &sinkName, QString *whyNot);
    // Points the process at the server that start() would start, and starts
    // nothing: a program started now finds no server, where one will come.
    bool pointAt(const QString &sinkName, QString *whyNot);
    // Leaves a socket that nobody answers on where the server's goes, as a server
    // that crashed leaves its own.
    void leaveDeadSocket();
    // Ends the server at once, as a crash, an update or a resume would.
    void kill();
    // Takes the socket away, as a server that is not started by the session
    // manager takes its own away when it ends.
    void dropSocket();
    // Starts it again (or for the first time, after pointAt()), on the same socket
    // or a new one.
    bool restart(QString *whyNot);
    // Stops the server where it is, as one stuck on a resume, and lets it go on.
    void freeze();
    void thaw();
    // Runs one of the server's command-line tools (pactl, paplay) against it.
    bool run(const QString &program, const QStringList &arguments, int timeoutMs = 10000);

private:
    bool holdSocket(QString *whyNot);
    bool launch(QString *whyNot);

    QString program;
    QString sink;
    int socket = -1;
    QTemporaryDir runtime;
    QProcess server;
};

// Records a source (a sink's monitor) as 16-bit mono at recordRate; or at the
// sink's own rate, so that the server converts nothing of what is heard; or with
// each channel apart.
class MonitorRecording
{
public:
    static constexpr int recordRate = 48000;
    void start(const QString &source, int rate = recordRate, int channels = 1);
    // How much has been recorded so far: where in the recording what the sink
    // plays now will be, within the few milliseconds the monitor is late by.
    int recordedMs();
    QByteArray stop();

private:
    QProcess recorder;
    QByteArray recorded;
    int bytesPerMs = 0;
};

// The dominant pitch of each 20 ms of 16-bit mono sound at `rate`, estimated from
// zero crossings; 0 for silence.
std::vector<int> pitchPerWindow(const QByteArray &raw, int rate = MonitorRecording::recordRate);

// The amplitude (full scale 1) of a frequency in 16-bit sound at `rate`, by Goertzel's
// algorithm over a Hann-windowed stretch of 8192 frames from `firstFrame`, in one
// channel of `channels`: a tone 3 kHz away leaks into it less than -130 dB.
double toneAmplitude(const QByteArray &raw, int rate, double hz, qsizetype firstFrame,
                     int channels = 1, int channel = 0);

// The sounds heard, in order, as (pitch, milliseconds), each window matched to the
// nearest expected pitch.
QList<QPair<int, int>> sounds(const std::vector<int> &pitches, const QList<int> &expected);

// The pitches heard, for a failure message.
QByteArray describe(const std::vector<int> &pitches);
