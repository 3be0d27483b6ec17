// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The progress database itself, used only on the progress store's thread: it is
// opened (and made, or brought up to this release's version) at the first event,
// each event is one statement committed on its own, and a file that SQLite finds
// damaged is renamed aside and a new one begun.
#pragma once

#include "data/reviewdeck.h"
#include "progress.h"

#include <QString>

class QSqlQuery;
#include <functional>

class ProgressDatabase
{
public:
    // The schema this release writes; a later release migrates from it.
    static constexpr int version = 2;

    // connected runs each time the database's connection is made.
    ProgressDatabase(int pageLimit, std::function<void()> connected);
    ~ProgressDatabase();
    ProgressDatabase(const ProgressDatabase &) = delete;
    ProgressDatabase &operator=(const ProgressDatabase &) = delete;

    static QString path();
    static QString &folderForTesting();

    // Each false return comes with the reason in error().
    bool write(const Progress::Event &event);
    QList<Progress::Confusion> confusions();
    QList<Progress::Score> scores();
    QList<Progress::LetterRecord> letterRecords();
    bool exportCsv(const QString &filePath);
    bool forget();
    ReviewDeck reviewDeck();
    bool saveCard(const ReviewDeck::Card &card);

    QString error() const { return lastError; }
    // When false, nothing more is tried until the store is closed.
    bool usable() const { return !givenUp; }
    // False when what is there can be read but nothing more can be kept.
    bool writable() const { return !givenUp && !readOnly; }

private:
    bool open();
    // Opens an existing file only: reading makes nothing. A folder in which the
    // file could never be made, or a file that cannot be written, is said at once.
    bool openToRead();
    bool readFailed(const QSqlQuery &query);
    bool openFile();
    // The session begins with its first event.
    bool startSession();
    enum class Check { Ready, Damaged, Failed };
    bool bringUpToDate();
    Check check();
    bool setAside();
    void closeFile();
    bool fail(const QString &why, bool giveUp);

    const int pageLimit;
    const std::function<void()> connected;
    const QString connection;
    bool opened = false;
    bool givenUp = false;
    bool readOnly = false;
    qint64 session = 0;
    QString lastError;
};
