// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audioserver.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <cmath>
#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

PrivateAudioServer::~PrivateAudioServer()
{
    if (server.state() != QProcess::NotRunning) {
        server.terminate();
        server.waitForFinished();
    }
    if (socket >= 0)
        ::close(socket);
}

bool PrivateAudioServer::start(const QString &sinkName, QString *whyNot)
{
    return pointAt(sinkName, whyNot) && holdSocket(whyNot) && launch(whyNot);
}

bool PrivateAudioServer::pointAt(const QString &sinkName, QString *whyNot)
{
    program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
        *whyNot = QStringLiteral("pulseaudio and its tools are not installed: no private audio "
                                 "server to play on");
        return false;
    }
    // The server, its tools and the audio library of the course under test keep
    // everything (the socket, the cookie they share, the server's state) in the
    // test's own folder, not in the home of whoever runs the tests.
    const QByteArray folder = QFile::encodeName(runtime.filePath(QStringLiteral("pulse")));
    if (::mkdir(folder.constData(), 0700)) {
        *whyNot = QStringLiteral("no folder could be made for the audio server's socket");
        return false;
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("PULSE_RUNTIME_PATH", folder);
    qputenv("PULSE_CONFIG_PATH", folder);
    qputenv("PULSE_STATE_PATH", folder);
    qputenv("PULSE_COOKIE", folder + "/cookie");
    qputenv("PULSE_SERVER", "unix:" + folder + "/native");
    sink = sinkName;
    return true;
}

void PrivateAudioServer::kill()
{
    server.kill();
    server.waitForFinished();
}

namespace {

sockaddr_un socketAddress(const QString &filePath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(filePath).constData(), sizeof address.sun_path);
    return address;
}

} // namespace

void PrivateAudioServer::leaveDeadSocket()
{
    const sockaddr_un address = socketAddress(runtime.filePath(QStringLiteral("pulse/native")));
    const int dead = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(dead >= 0);
    QVERIFY(::bind(dead, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0);
    ::close(dead);
}

bool PrivateAudioServer::holdSocket(QString *whyNot)
{
    // A socket that nobody answers on is taken away first, as a server does.
    const QString path = runtime.filePath(QStringLiteral("pulse/native"));
    QFile::remove(path);
    sockaddr_un address = socketAddress(path);
    socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) ||
        ::listen(socket, 16)) {
        *whyNot = QStringLiteral("no socket could be made for the audio server");
        return false;
    }
    return true;
}

void PrivateAudioServer::dropSocket()
{
    ::close(socket);
    socket = -1;
    QFile::remove(runtime.filePath(QStringLiteral("pulse/native")));
}

bool PrivateAudioServer::restart(QString *whyNot)
{
    kill();
    return (socket >= 0 || holdSocket(whyNot)) && launch(whyNot);
}

void PrivateAudioServer::freeze()
{
    ::kill(pid_t(server.processId()), SIGSTOP);
}

void PrivateAudioServer::thaw()
{
    ::kill(pid_t(server.processId()), SIGCONT);
}

bool PrivateAudioServer::launch(QString *whyNot)
{
    // The socket as the session manager hands it over: the first descriptor after
    // the standard three, named in LISTEN_FDS for the process in LISTEN_PID.
    server.setProgram(QStringLiteral("/bin/sh"));
    server.setArguments(QStringList{
        "-c", QStringLiteral("LISTEN_PID=$$ LISTEN_FDS=1 exec \"$0\" \"$@\" 3<&%1").arg(socket),
        program, "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
        "--use-pid-file=no", "-L", QStringLiteral("module-null-sink sink_name=%1").arg(sink), "-L",
        QStringLiteral("module-native-protocol-unix auth-cookie=\"%1\"")
            .arg(runtime.filePath(QStringLiteral("pulse/cookie"))),
        "--log-target=stderr"});
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start();
    if (!server.waitForStarted()) {
        *whyNot = QStringLiteral("the audio server did not start");
        return false;
    }
    if (!QTest::qWaitFor([&] { return run(QStringLiteral("pactl"), {"info"}, 2000); }, 10000)) {
        *whyNot = QStringLiteral("the audio server does not answer");
        return false;
    }
    return true;
}

// A tool that cannot start, runs past the timeout, crashes or returns a nonzero code gives false.
// On a timeout, destroying the local QProcess kills the tool.
bool PrivateAudioServer::run(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(program, arguments);
    return tool.waitForFinished(timeoutMs) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

void MonitorRecording::start(const QString &source, int rate, int channels)
{
    recorder.start(QStringLiteral("parec"),
                   {"-d", source, "--raw", "--format=s16le", QStringLiteral("--rate=%1").arg(rate),
                    QStringLiteral("--channels=%1").arg(channels), "--latency-msec=10"});
    recorded.clear();
    bytesPerMs = rate / 1000 * channels * int(sizeof(qint16));
    QVERIFY(recorder.waitForStarted());
    // Recording has begun once the monitor delivers its first (silent) data.
    recorder.waitForReadyRead(3000);
    QTest::qWait(100);
}

int MonitorRecording::recordedMs()
{
    recorded += recorder.readAllStandardOutput();
    return int(recorded.size() / bytesPerMs);
}

QByteArray MonitorRecording::stop()
{
    QTest::qWait(300);
    recorder.terminate();
    recorder.waitForFinished();
    return std::exchange(recorded, {}) + recorder.readAllStandardOutput();
}

namespace {

constexpr int windowMs = 20;

} // namespace

// The dominant pitch of each 20 ms of the recording, estimated from zero
// crossings; 0 for silence.
std::vector<int> pitchPerWindow(const QByteArray &raw, int rate)
{
    const auto *samples = reinterpret_cast<const qint16 *>(raw.constData());
    const qsizetype count = raw.size() / 2;
    // At 48000 Hz a window is 960 samples; an incomplete window at the end of the recording is
    // dropped.
    const int window = rate * windowMs / 1000;
    std::vector<int> pitches;
    for (qsizetype start = 0; start + window <= count; start += window) {
        int peak = 0;
        int crossings = 0;
        for (int i = 1; i < window; ++i) {
            // Widening to int first keeps the absolute value of -32768 in range.
            peak = qMax(peak, qAbs(int(samples[start + i])));
            if ((samples[start + i - 1] < 0) != (samples[start + i] < 0))
                ++crossings;
        }
        // Two crossings make one cycle, so each crossing counts for 25 Hz. A 440 Hz tone has 8.8
        // cycles in 20 ms and gives 17 or 18 crossings, read as 425 or 450.
        pitches.push_back(peak < 1000 ? 0 : crossings * 1000 / windowMs / 2);
    }
    return pitches;
}

double toneAmplitude(const QByteArray &raw, int rate, double hz, qsizetype firstFrame, int channels,
                     int channel)
{
    constexpr qsizetype length = 8192;
    const auto *samples = reinterpret_cast<const qint16 *>(raw.constData());
    const qsizetype frames = raw.size() / qsizetype(sizeof(qint16)) / channels;
    if (firstFrame < 0 || firstFrame + length > frames)
        return -1;
    const double coefficient = 2 * std::cos(2 * M_PI * hz / rate);
    double previous = 0, beforeThat = 0, windowSum = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const double window = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(length - 1));
        windowSum += window;
        const double x = window * samples[(firstFrame + i) * channels + channel] / 32767.0;
        const double next = x + coefficient * previous - beforeThat;
        beforeThat = previous;
        previous = next;
    }
    const double power =
        previous * previous + beforeThat * beforeThat - coefficient * previous * beforeThat;
    return 2 * std::sqrt(std::max(power, 0.0)) / windowSum;
}

// The sounds heard, in order, as (pitch, milliseconds). Each window is matched to
// the nearest expected pitch, or is silence (0). A lone window of another pitch is
// where a sound starts, ends or gives way to the next, or a misreading, and is
// left out; silence, even one window of it, parts two sounds.
QList<QPair<int, int>> sounds(const std::vector<int> &pitches, const QList<int> &expected)
{
    QList<QPair<int, int>> runs;
    for (int pitch : pitches) {
        int match = -1;
        for (int candidate : expected) {
            // The tolerance covers the 25 Hz steps of the readings. Expected pitches should lie
            // more than 80 Hz apart, so that no reading fits two of them.
            if (qAbs(pitch - candidate) <= 40)
                match = candidate;
        }
        if (pitch == 0)
            match = 0;
        if (!runs.isEmpty() && runs.last().first == match)
            runs.last().second += windowMs;
        else
            runs.append({match, windowMs});
    }
    // Runs before the merge below, so that a stray window no longer separates two parts of one
    // sound. Silent runs stay for now, however short.
    runs.removeIf(
        [](const QPair<int, int> &run) { return run.first > 0 && run.second <= windowMs; });
    runs.removeIf([](const QPair<int, int> &run) { return run.first < 0; });
    QList<QPair<int, int>> heard;
    for (const auto &run : std::as_const(runs)) {
        // Rejoins what a dropped run had split and counts one window for the gap: 100 ms and 60 ms
        // of the same pitch around one stray window become 180 ms.
        if (!heard.isEmpty() && heard.last().first == run.first)
            heard.last().second += run.second + windowMs;
        else
            heard.append(run);
    }
    // Silence goes last, because until here it kept two sounds of equal pitch from merging.
    heard.removeIf([](const QPair<int, int> &run) { return run.first == 0; });
    return heard;
}

// The pitches heard, for a failure message.
QByteArray describe(const std::vector<int> &pitches)
{
    QByteArray text;
    for (int pitch : pitches)
        text += QByteArray::number(pitch) + ' ';
    return text;
}
