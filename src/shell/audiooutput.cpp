// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audiooutput.h"

#include "audioprocess.h"
#include "audioserverprobe.h"
#include "audiostream.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QThread>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The allocator's own first threshold, kept from rising.
constexpr int largeBlockBytes = 128 * 1024;
// A sound that cannot start this soon after it was asked for is not played.
constexpr int startWithinMs = 1000;
// How long the tools wait for the device, and the end of the course for the audio thread.
constexpr int answerWithinMs = 3000;

const QString noServer =
    QStringLiteral("the audio server does not play; sounds will be played again once it does");

QString audioProcessProgram()
{
    // Beside the program where it is built, in the package's own folder where installed.
    const QString folder = QCoreApplication::applicationDirPath();
    const QString beside = folder + QStringLiteral("/miradole-audio");
    return QFileInfo::exists(beside)
               ? beside
               : folder + QStringLiteral("/../libexec/miradole/miradole-audio");
}

} // namespace

AudioOutput &AudioOutput::instance()
{
    static QPointer<AudioOutput> output;
    if (!output)
        output = new AudioOutput(QCoreApplication::instance());
    return *output;
}

AudioOutput::AudioOutput(QObject *parent) : QObject(parent), audioThread(new QThread)
{
    audioThread->setObjectName(QStringLiteral("audio"));
#ifdef __GLIBC__
    // Every sound is a fresh block of samples, and every start of the sink takes
    // a fresh buffer of 4 MiB. Once such a block is freed, glibc by default takes
    // blocks of its size from the heap and keeps what they leave when freed:
    // several megabytes after a few sounds, never given back. Mapped on their
    // own, large blocks go back to the system when freed.
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
#endif
}

AudioOutput::~AudioOutput()
{
    // The stream and its sink belong to the audio thread and go with it (see
    // startStream); nothing can be posted to it once the application is ending.
    // A thread still waiting for a server that does not answer is left to the
    // end of the process rather than holding up the course's own end.
    audioThread->quit();
    if (audioThread->wait(QDeadlineTimer(answerWithinMs)))
        delete audioThread;
    // The audio process ends with its input.
    if (audioProcess) {
        audioProcess->closeWriteChannel();
        audioProcess->waitForFinished(answerWithinMs);
    }
}

bool AudioOutput::available()
{
    startStream();
    if (!settled &&
        opening.wait_for(std::chrono::milliseconds(answerWithinMs)) == std::future_status::ready) {
        settled = true;
        usable = opening.get();
        if (usable)
            outputFormat = stream->streamFormat();
    }
    return usable;
}

void AudioOutput::startStream()
{
    if (stream)
        return;
    stream = new AudioStream;
    stream->moveToThread(audioThread);
    connect(stream, &AudioStream::started, this, &AudioOutput::soundStarted);
    connect(stream, &AudioStream::ended, this, &AudioOutput::soundEnded);
    connect(stream, &AudioStream::lost, this, &AudioOutput::fallSilent);
    connect(stream, &AudioStream::stranded, this, &AudioOutput::handOver);
    connect(stream, &AudioStream::regained, this, [this] {
        lostSound = false;
        emit regained();
    });
    // Deleted on its own thread as that ends, so that its sink closes there.
    connect(audioThread, &QThread::finished, [stream = stream] { delete stream; });
    audioThread->start(QThread::TimeCriticalPriority);
    // Finding the device and connecting to the audio server take a good share of
    // the program's start-up: done on the audio thread, they hold nothing up.
    auto opened = std::make_shared<std::promise<bool>>();
    opening = opened->get_future();
    QMetaObject::invokeMethod(stream,
                              [stream = stream, opened] { opened->set_value(stream->open()); });
}

void AudioOutput::warmUp()
{
    startStream();
    if (!playing)
        QMetaObject::invokeMethod(stream, &AudioStream::warmUp);
}

void AudioOutput::play(const WaveData &wave)
{
    const int sound = ++lastSound;
    playing = true;
    const QDeadlineTimer startBy(startWithinMs);
    if (elsewhere) {
        playElsewhere(wave, sound, startBy);
        return;
    }
    startStream();
    QMetaObject::invokeMethod(stream, [stream = stream, wave, sound, startBy]() mutable {
        stream->play(std::move(wave), sound, startBy);
    });
}

// The library of this process has no server: it lost the one it had, and Qt 6.4's
// tries it again once, seconds later, if at all; or it found none at the start,
// and never looks again. The sound it could not start is played at once through a
// connection of its own, and every sound after it.
void AudioOutput::handOver(int sound, const WaveData &wave, QDeadlineTimer startBy,
                           const QString &what)
{
    elsewhere = true;
    if (sound != lastSound || !playing)
        return;
    lossToSay = what;
    // Numbered anew, so that what the stream still says of it is of an older sound.
    playElsewhere(wave, ++lastSound, startBy);
}

bool AudioOutput::busy() const
{
    return playing;
}

void AudioOutput::fallSilent(const QString &what)
{
    if (lostSound)
        return;
    lostSound = true;
    emit lost(what);
}

void AudioOutput::playElsewhere(const WaveData &wave, int sound, QDeadlineTimer startBy)
{
    lastRequest = AudioProcess::playRequest(sound, wave, startBy);
    sendElsewhere();
}

void AudioOutput::sendElsewhere()
{
    // A new process is started only for a server that may be there: on a machine
    // without one, a sound starts nothing, and the first sound once one has come is
    // heard.
    if (!audioProcess && !audioServerMayBeThere()) {
        fallSilent(lossToSay.isEmpty() ? noServer : lossToSay);
        forgetRequest(lastSound);
        if (playing)
            soundEnded(lastSound);
        return;
    }
    if (!audioProcess)
        startAudioProcess();
    audioProcess->write(lastRequest);
}

void AudioOutput::startAudioProcess()
{
    audioProcess = new QProcess(this);
    audioProcess->setProgram(audioProcessProgram());
    // What the process's audio library says of the server is for it alone.
    audioProcess->setStandardErrorFile(QProcess::nullDevice());
    connect(audioProcess, &QProcess::readyReadStandardOutput, this, &AudioOutput::readElsewhere);
    // One that ends by itself has ended its sound; the next sound starts a new one.
    connect(audioProcess, &QProcess::finished, this, [this] {
        endAudioProcess();
        if (playing)
            soundEnded(lastSound);
    });
    audioProcess->start();
}

void AudioOutput::endAudioProcess()
{
    // What it says from now on is not about this output's sounds.
    QProcess *ending = std::exchange(audioProcess, nullptr);
    ending->disconnect(this);
    if (ending->state() == QProcess::NotRunning) {
        ending->deleteLater();
        return;
    }
    connect(ending, &QProcess::finished, ending, &QObject::deleteLater);
    ending->kill();
}

void AudioOutput::readElsewhere()
{
    while (audioProcess && audioProcess->canReadLine()) {
        const QByteArray line = audioProcess->readLine().trimmed();
        const QList<QByteArray> words = line.split(' ');
        const auto rest = [&words](int from) {
            return QString::fromUtf8(words.mid(from).join(' '));
        };
        const int sound = words.size() >= 2 ? words[1].toInt() : 0;
        if (words.size() == 3 && words[0] == "started") {
            forgetRequest(sound);
            lossToSay.clear();
            if (lostSound) {
                lostSound = false;
                emit regained();
            }
            soundStarted(sound, words[2].toLongLong());
        } else if (words.size() == 2 && words[0] == "ended") {
            forgetRequest(sound);
            soundEnded(sound);
        } else if (words.size() >= 2 && words[0] == "gone") {
            // Its library has lost the server it had: a new process connects afresh.
            lossToSay = rest(2);
            endAudioProcess();
            if (sound == lastSound && playing)
                sendElsewhere();
        } else if (words[0] == "lost") {
            // It cannot play (a new connection finds no server, or its sound broke
            // off): the next sound tries a new one.
            fallSilent(lossToSay.isEmpty() ? rest(1) : lossToSay);
            forgetRequest(lastSound);
            endAudioProcess();
            if (playing)
                soundEnded(lastSound);
        } else if (words[0] == "waiting") {
            fallSilent(rest(1));
        }
    }
}

void AudioOutput::forgetRequest(int sound)
{
    // What is still said of an older sound leaves the newest one's request alone.
    if (sound == lastSound)
        lastRequest.clear();
}

void AudioOutput::soundStarted(int sound, qint64 soundMs)
{
    if (sound == lastSound && playing)
        emit started(soundMs);
}

void AudioOutput::soundEnded(int sound)
{
    // A sound that a newer one replaced ends unheard; only the newest counts.
    if (sound != lastSound || !playing)
        return;
    playing = false;
    emit finished();
}
