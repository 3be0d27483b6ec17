// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The progress database itself, used only on the progress store's thread: it is
// opened (and made, or brought up to this release's version) at the first event,
// each event is one statement committed on its own, and a file that SQLite finds
// damaged is renamed aside and a new one begun. Nothing here gives up: a write that
// fails says why and may be tried again, on a connection made afresh unless the
// file was only locked. Before each use the file at the store's path is checked to
// be the one open, so a store removed or replaced while the course runs is taken up
// again at its path rather than written on unseen.
#pragma once

#include "data/reviewdeck.h"
#include "progress.h"

#include <QDateTime>
#include <QString>
#include <atomic>
#include <functional>
#include <optional>
#include <sys/types.h>
#include <utility>

class QSqlError;
class QSqlQuery;

class ProgressDatabase
{
public:
    // The schema this release writes; a later release migrates from it.
    static constexpr int version = 2;

    // connected runs each time the database's connection is made.
    explicit ProgressDatabase(std::function<void()> connected);
    ~ProgressDatabase();
    ProgressDatabase(const ProgressDatabase &) = delete;
    ProgressDatabase &operator=(const ProgressDatabase &) = delete;

    // Empty when there is no data folder to keep it in.
    static QString path();
    static QString &folderForTesting();
    // Caps the file's size in pages from the next connection on (0: no cap).
    static std::atomic<int> &pageLimit();

    // Each false return comes with the reason in error(). An event is written with
    // the time it was given, in this run's session.
    bool write(const Progress::Event &event, const QDateTime &at);
    bool saveCard(const ReviewDeck::Card &card);
    QList<Progress::Confusion> confusions();
    QList<Progress::Score> scores();
    QList<Progress::LetterRecord> letterRecords();
    bool exportCsv(const QString &filePath);
    bool forget();
    ReviewDeck reviewDeck();

    QString error() const { return lastError; }
    // False when the last write failed, or the last look found that nothing could
    // be written (a read-only file, a folder that cannot be made).
    bool writable() const { return canWrite; }
    // What happened to the file that the learner is to be told once (a damaged file
    // set aside, the file removed or replaced while the course ran); empty once taken.
    QString takeNote() { return std::exchange(note, QString()); }

private:
    struct Identity
    {
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const Identity &) const = default;
    };
    static std::optional<Identity> identityOf(const QString &file);

    bool open();
    // Opens an existing file only: reading makes nothing. A folder in which the
    // file could never be made, or a file that cannot be written, is said at once.
    bool openToRead();
    bool readFailed(const QSqlQuery &query);
    // Closes the connection when the file at the path is no longer the one open.
    void followPath();
    bool openFile();
    enum class Check { Ready, Damaged, Failed };
    bool bringUpToDate();
    Check check();
    void giveSessionsBack(QSqlQuery &query);
    bool setAside();
    void closeFile();
    // The session begins with its first event; it is made again when it is gone
    // from the file (another course forgot the progress, the file was replaced).
    bool startSession(const QString &started, QSqlError *error);
    // Says why, and closes the connection unless the file was only locked.
    bool writeFailed(const QSqlError &error);
    // After a failed write: true once a damaged file is set aside and a new one
    // begun, to write again; false, said why, for any other failure.
    bool beganAnewAfter(const QSqlError &error);
    // For a reason already in error().
    bool cannotWrite();
    bool fail(const QString &why);

    const std::function<void()> connected;
    const QString connection;
    bool opened = false;
    bool canWrite = true;
    std::optional<Identity> openedFile;
    std::optional<Identity> openedJournals[2]; // its write-ahead log and shared memory
    std::optional<Identity> checkedFile;       // the file last found whole, checked once a run
    qint64 session = 0;
    QString sessionStarted;
    QString lastError;
    QString note;
};
