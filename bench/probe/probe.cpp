// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "probe.h"

#include "audiotap.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <unistd.h>
#include <vector>

namespace Probe {

namespace {

// Notes the first paint of one window.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// How often the process's threads have gone to sleep so far: each such switch ends
// with the thread woken again.
long threadSleeps()
{
    long sleeps = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                sleeps += line.mid(qstrlen("voluntary_ctxt_switches:")).trimmed().toLong();
        }
    }
    return sleeps;
}

} // namespace

std::int64_t processorTime()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return std::int64_t(time.tv_sec) * 1000000000 + time.tv_nsec;
}

double milliseconds(std::int64_t nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

void report(const QString &measure, const QString &item, double value)
{
    std::printf("%s\t%s\t%.3f\n", qUtf8Printable(measure), qUtf8Printable(item), value);
    std::fflush(stdout);
}

void pause(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

int pauseAfterSound(int sound)
{
    return 500 + sound * 97 % 301;
}

void waitUntilShown(QWidget *window)
{
    PaintWatch watch;
    window->installEventFilter(&watch);
    const std::int64_t giveUp = AudioTap::now() + 5'000'000'000;
    // The window paints itself and its controls, and puts the result on the
    // screen, in the one event that told it it is exposed.
    while (!watch.painted && AudioTap::now() < giveUp)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    window->removeEventFilter(&watch);
}

double timeShowing(const std::function<QWidget *()> &show)
{
    const std::int64_t from = AudioTap::now();
    waitUntilShown(show());
    return milliseconds(AudioTap::now() - from);
}

double timeToSound(const std::function<void()> &start)
{
    AudioTap::arm();
    const std::int64_t from = AudioTap::now();
    start();
    const std::int64_t giveUp = from + 2'000'000'000;
    while (AudioTap::firstWrite() == 0 && AudioTap::now() < giveUp)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    const std::int64_t heard = AudioTap::firstWrite();
    return heard ? milliseconds(heard - from) : -1;
}

void click(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

Resident resident()
{
    Resident memory;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return memory;
    const std::pair<const char *, double Resident::*> fields[] = {
        {"VmRSS:", &Resident::total},
        {"RssAnon:", &Resident::anonymous},
        {"RssFile:", &Resident::files},
        {"RssShmem:", &Resident::shared}};
    for (const QByteArray &line : status.readAll().split('\n')) {
        for (const auto &[name, field] : fields) {
            if (line.startsWith(name))
                memory.*field = line.mid(qstrlen(name)).trimmed().split(' ').first().toDouble();
        }
    }
    return memory;
}

void reportResident(const QString &item)
{
    // For a closer look: PROBE_SMAPS=<folder> keeps the process's memory map there.
    // (read whole: a file under /proc has no size, so QFile::copy copies nothing).
    if (const QString folder = qEnvironmentVariable("PROBE_SMAPS"); !folder.isEmpty()) {
        QFile map(QStringLiteral("/proc/self/smaps"));
        QFile copy(folder + u'/' + item + QStringLiteral(".smaps"));
        if (map.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
            copy.write(map.readAll());
    }
    const Resident memory = resident();
    report(QStringLiteral("memory"), item, memory.total);
    report(QStringLiteral("memory-anonymous"), item, memory.anonymous);
    report(QStringLiteral("memory-files"), item, memory.files);
    report(QStringLiteral("memory-shared"), item, memory.shared);
    // The heap's blocks in use, and what it holds free without giving it back.
    const struct mallinfo2 heap = mallinfo2();
    report(QStringLiteral("memory-heap-used"), item, double(heap.uordblks) / 1024);
    report(QStringLiteral("memory-heap-free"), item, double(heap.fordblks) / 1024);
    // PROBE_HEAP_SNAPSHOT=1 ends the probe here, nothing freed, so that under
    // heaptrack what is reported as leaked is what the heap held at this moment.
    if (qEnvironmentVariableIsSet("PROBE_HEAP_SNAPSHOT"))
        _exit(0);
}

Quiet measureQuiet(int milliseconds)
{
    Quiet quiet;
    // A wake-up is the event loop going on after it went to sleep. Going to sleep
    // takes the loop a few milliseconds at the start, and the timer that ends the
    // stretch wakes it at the end: neither counts.
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    bool asleep = false;
    std::vector<std::int64_t> wakeTimes;
    const auto sleeps = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                         [&asleep] { asleep = true; });
    const auto wakes = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] {
        if (asleep)
            wakeTimes.push_back(AudioTap::now());
        asleep = false;
    });
    const std::int64_t before = processorTime();
    const long sleepsBefore = threadSleeps();
    const std::int64_t starting = AudioTap::now() + 50'000'000;
    const std::int64_t ending = AudioTap::now() + std::int64_t(milliseconds - 5) * 1000000;
    pause(milliseconds);
    quiet.processorMs = Probe::milliseconds(processorTime() - before);
    // The timer that ends the stretch wakes the event loop once.
    quiet.threadWakeUps = int(threadSleeps() - sleepsBefore) - 1;
    QObject::disconnect(sleeps);
    QObject::disconnect(wakes);
    quiet.wakeUps = int(
        std::count_if(wakeTimes.begin(), wakeTimes.end(), [starting, ending](std::int64_t time) {
            return time > starting && time < ending;
        }));
    return quiet;
}

} // namespace Probe
