// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "progress.h"

#include "progressdatabase.h"
#include "progresswriter.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>

namespace {

void endWithTheApplication();

// The thread that writes, and the writer and database that live on it. Made at
// the first event and ended with the application, after a last try at what waits.
class Store
{
public:
    Store()
        : writer([] {
              // The thread is to finish writing before Qt SQL closes its
              // connections at the application's end: added after Qt SQL's own
              // clean-up, this runs before it.
              static bool added = false;
              if (!std::exchange(added, true))
                  endWithTheApplication();
          })
    {
        thread.setObjectName(QStringLiteral("progress"));
        writer.moveToThread(&thread);
        thread.start(QThread::LowPriority);
    }
    ~Store()
    {
        run([this] { writer.finish(); });
        thread.quit();
        thread.wait();
    }

    void post(std::function<void()> work)
    {
        QMetaObject::invokeMethod(&writer, std::move(work), Qt::QueuedConnection);
    }
    // Runs work on the store's thread after everything posted before it.
    void run(const std::function<void()> &work)
    {
        QMetaObject::invokeMethod(&writer, work, Qt::BlockingQueuedConnection);
    }

    QThread thread;
    // Only on the store's thread, but its health.
    ProgressWriter writer;
};

std::atomic<quint64> recorded = 0;
std::atomic<int> unanswered = 0;

std::unique_ptr<Store> &storeSlot()
{
    static std::unique_ptr<Store> store;
    return store;
}

void endWithTheApplication()
{
    qAddPostRoutine([] { storeSlot().reset(); });
}

Store &store()
{
    std::unique_ptr<Store> &slot = storeSlot();
    if (!slot) {
        slot = std::make_unique<Store>();
        // Ended with the application, whether or not a database was ever opened.
        endWithTheApplication();
    }
    return *slot;
}

// Reads on the store's thread, after everything written before, and waits for it.
template <typename Result> Result read(Result (ProgressDatabase::*reading)())
{
    Result found{};
    Store &s = store();
    s.run([&s, &found, reading] {
        found = (s.writer.database().*reading)();
        s.writer.afterUse();
    });
    return found;
}

// Works on the store's thread and hands the result to done on the interface's,
// without waiting for it.
template <typename Result>
void ask(QObject *receiver, std::function<Result(ProgressWriter &)> work,
         std::function<void(const Result &)> done)
{
    Store &s = store();
    const QPointer<QObject> guard(receiver);
    ++unanswered;
    s.post([&s, guard, work = std::move(work), done = std::move(done)] {
        Result result = work(s.writer);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, done, result = std::move(result)] {
                --unanswered;
                if (guard)
                    done(result);
            },
            Qt::QueuedConnection);
    });
}

bool forgetEverything(ProgressWriter &writer)
{
    const bool forgotten = writer.database().forget();
    if (forgotten)
        writer.forgetWaiting();
    writer.afterUse();
    return forgotten;
}

} // namespace

namespace Progress {

void record(const Event &event)
{
    ++recorded;
    const QDateTime at = QDateTime::currentDateTimeUtc();
    Store &s = store();
    s.post([&s, event, at] { s.writer.add(event, at); });
}

quint64 recordedCount()
{
    return recorded;
}

void saveReviewCard(const ReviewDeck::Card &card)
{
    Store &s = store();
    s.post([&s, card] { s.writer.add(card); });
}

void flush()
{
    if (storeSlot())
        storeSlot()->run([] { storeSlot()->writer.writeNow(); });
}

void close()
{
    if (storeSlot())
        storeSlot()->run([] { storeSlot()->writer.finish(); });
}

QString databasePath()
{
    return ProgressDatabase::path();
}

void setFolderForTesting(const QString &folder)
{
    close();
    ProgressDatabase::folderForTesting() = folder;
}

Health health()
{
    return storeSlot() ? storeSlot()->writer.health() : Health{};
}

QString trouble()
{
    return health().trouble;
}

bool keepsProgress()
{
    return health().writable;
}

void setPageLimit(int pages)
{
    ProgressDatabase::pageLimit() = pages;
}

QList<Confusion> confusions()
{
    return read(&ProgressDatabase::confusions);
}

QList<Score> scores()
{
    return read(&ProgressDatabase::scores);
}

QList<LetterRecord> letterRecords()
{
    return read(&ProgressDatabase::letterRecords);
}

ReviewDeck reviewDeck()
{
    return read(&ProgressDatabase::reviewDeck);
}

bool exportCsv(const QString &filePath)
{
    bool written = false;
    Store &s = store();
    s.run([&s, &written, &filePath] { written = s.writer.database().exportCsv(filePath); });
    return written;
}

bool forget()
{
    bool forgotten = false;
    Store &s = store();
    s.run([&s, &forgotten] { forgotten = forgetEverything(s.writer); });
    return forgotten;
}

void readSummary(QObject *receiver, std::function<void(const Summary &)> done)
{
    ask<Summary>(
        receiver,
        [](ProgressWriter &writer) {
            // Reading is also what finds a store that cannot be used.
            ProgressDatabase &db = writer.database();
            Summary summary{db.scores(), db.letterRecords(), db.confusions(), {}};
            writer.afterUse();
            summary.health = writer.health();
            return summary;
        },
        std::move(done));
}

void readReview(QObject *receiver, std::function<void(const Review &)> done)
{
    ask<Review>(
        receiver,
        [](ProgressWriter &writer) {
            ProgressDatabase &db = writer.database();
            Review review{db.reviewDeck(), db.confusions(), {}};
            writer.afterUse();
            review.health = writer.health();
            return review;
        },
        std::move(done));
}

void exportCsv(const QString &filePath, QObject *receiver, std::function<void(bool)> done)
{
    ask<bool>(
        receiver,
        [filePath](ProgressWriter &writer) { return writer.database().exportCsv(filePath); },
        std::move(done));
}

void forget(QObject *receiver, std::function<void(bool)> done)
{
    ask<bool>(receiver, forgetEverything, std::move(done));
}

bool asking()
{
    return unanswered > 0;
}

} // namespace Progress
