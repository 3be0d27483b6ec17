// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "progress.h"

#include "progressdatabase.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

namespace {

void endWithTheApplication();

// The thread that writes, and the database that lives on it. Made at the first
// event and ended with the application, after the last event is written.
class Store
{
public:
    Store()
    {
        thread.setObjectName(QStringLiteral("progress"));
        context.moveToThread(&thread);
        thread.start(QThread::LowPriority);
    }
    ~Store()
    {
        run([this] { database.reset(); });
        thread.quit();
        thread.wait();
    }

    void post(std::function<void()> work)
    {
        QMetaObject::invokeMethod(&context, std::move(work), Qt::QueuedConnection);
    }
    // Runs work on the store's thread after everything posted before it.
    void run(const std::function<void()> &work)
    {
        QMetaObject::invokeMethod(&context, work, Qt::BlockingQueuedConnection);
    }

    // Only on the store's thread.
    ProgressDatabase &db()
    {
        if (!database)
            database = std::make_unique<ProgressDatabase>(pageLimit(), [] {
                // The thread is to finish writing before Qt SQL closes its
                // connections at the application's end: added after Qt SQL's own
                // clean-up, this runs before it.
                static bool added = false;
                if (!std::exchange(added, true))
                    endWithTheApplication();
            });
        return *database;
    }
    void closeDatabase() { database.reset(); }

    static int &pageLimit()
    {
        static int pages = 0;
        return pages;
    }

private:
    QThread thread;
    QObject context;
    std::unique_ptr<ProgressDatabase> database;
};

std::atomic<quint64> recorded = 0;

QMutex troubleLock;
QString troubleSeen;
bool keeping = true;

// One line for the learner's terminal the first time something goes wrong in a
// run; the course goes on without its progress, or with a new file.
void report(const ProgressDatabase &db)
{
    QMutexLocker locker(&troubleLock);
    keeping = keeping && db.writable();
    const QString why = db.error();
    if (why.isEmpty() || !troubleSeen.isEmpty())
        return;
    troubleSeen = why;
    std::fprintf(stderr, "miradole: progress: %s\n", qPrintable(why));
    std::fflush(stderr);
}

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

// Writes on the store's thread and returns at once.
template <typename Write> void post(Write write)
{
    Store &s = store();
    s.post([&s, write] {
        ProgressDatabase &db = s.db();
        if (!db.usable())
            return;
        write(db);
        report(db);
    });
}

// Reads on the store's thread, after everything written before.
template <typename Result> Result read(Result (ProgressDatabase::*reading)())
{
    Result found{};
    Store &s = store();
    s.run([&s, &found, reading] {
        ProgressDatabase &db = s.db();
        found = (db.*reading)();
        report(db);
    });
    return found;
}

} // namespace

namespace Progress {

void record(const Event &event)
{
    ++recorded;
    post([event](ProgressDatabase &db) { db.write(event); });
}

quint64 recordedCount()
{
    return recorded;
}

void saveReviewCard(const ReviewDeck::Card &card)
{
    post([card](ProgressDatabase &db) { db.saveCard(card); });
}

void flush()
{
    if (storeSlot())
        storeSlot()->run([] {});
}

void close()
{
    if (storeSlot())
        storeSlot()->run([] { storeSlot()->closeDatabase(); });
    QMutexLocker locker(&troubleLock);
    troubleSeen.clear();
    keeping = true;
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

QString trouble()
{
    QMutexLocker locker(&troubleLock);
    return troubleSeen;
}

bool keepsProgress()
{
    QMutexLocker locker(&troubleLock);
    return keeping;
}

void setPageLimit(int pages)
{
    Store::pageLimit() = pages;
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
    s.run([&s, &written, &filePath] { written = s.db().exportCsv(filePath); });
    return written;
}

bool forget()
{
    bool forgotten = false;
    Store &s = store();
    s.run([&s, &forgotten] { forgotten = s.db().forget(); });
    return forgotten;
}

} // namespace Progress
