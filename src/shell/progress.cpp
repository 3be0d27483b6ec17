// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "progress.h"

#include "progressdatabase.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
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

QMutex troubleLock;
QString troubleSeen;

// One line for the learner's terminal the first time something goes wrong in a
// run; the course goes on without its progress, or with a new file.
void report(const QString &why)
{
    QMutexLocker locker(&troubleLock);
    if (!troubleSeen.isEmpty())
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

} // namespace

namespace Progress {

void record(const Event &event)
{
    Store &s = store();
    s.post([&s, event] {
        ProgressDatabase &db = s.db();
        if (!db.usable())
            return;
        db.write(event);
        if (!db.error().isEmpty())
            report(db.error());
    });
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
}

QString databasePath()
{
    return ProgressDatabase::path();
}

QString trouble()
{
    QMutexLocker locker(&troubleLock);
    return troubleSeen;
}

void setPageLimit(int pages)
{
    Store::pageLimit() = pages;
}

QList<Confusion> confusions()
{
    QList<Confusion> found;
    Store &s = store();
    s.run([&s, &found] { found = s.db().confusions(); });
    return found;
}

} // namespace Progress

namespace Progress {

QList<Score> scores()
{
    QList<Score> found;
    Store &s = store();
    s.run([&s, &found] { found = s.db().scores(); });
    return found;
}

QList<LetterRecord> letterRecords()
{
    QList<LetterRecord> found;
    Store &s = store();
    s.run([&s, &found] { found = s.db().letterRecords(); });
    return found;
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

namespace Progress {

ReviewDeck reviewDeck()
{
    ReviewDeck deck;
    Store &s = store();
    s.run([&s, &deck] { deck = s.db().reviewDeck(); });
    return deck;
}

void saveReviewCard(const ReviewDeck::Card &card)
{
    Store &s = store();
    s.post([&s, card] {
        ProgressDatabase &db = s.db();
        if (!db.usable())
            return;
        db.saveCard(card);
        if (!db.error().isEmpty())
            report(db.error());
    });
}

} // namespace Progress
