// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What is recorded and not yet written, kept in order on the progress store's
// thread and written as it comes. A write that fails keeps its event, and the ones
// after it: they are tried again after a pause that grows with each failure, on a
// timer of the store's thread, so that nothing spins and an idle course with
// nothing waiting does nothing at all. Only the last try at the end of the run may
// leave something unwritten, and that is said, with why, on standard error.
#pragma once

#include "data/reviewdeck.h"
#include "progress.h"
#include "progressdatabase.h"

#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <variant>

class ProgressWriter : public QObject
{
public:
    // connected runs each time the database's connection is made.
    explicit ProgressWriter(std::function<void()> connected);
    ~ProgressWriter() override;

    // The rest only on the store's thread, but health().
    void add(const Progress::Event &event, const QDateTime &at);
    void add(const ReviewDeck::Card &card);
    // Tries what waits now, whatever the pause.
    void writeNow();
    // A last try; says what could still not be kept, lets it go, and closes the database.
    void finish();

    // For reading, after everything written before; afterUse() takes in what the
    // reading found (a read-only file, a folder that cannot be made).
    ProgressDatabase &database();
    void afterUse();
    // What waited is forgotten with the rest of the progress.
    void forgetWaiting();

    Progress::Health health() const;

private:
    struct Waiting
    {
        std::variant<Progress::Event, ReviewDeck::Card> what;
        QDateTime at;
        bool isAnswer() const;
    };
    void keep(Waiting item);
    bool write(const Waiting &item);
    void writeWaiting();
    void tell(const QString &line);
    void publish();

    const std::function<void()> connected;
    std::unique_ptr<ProgressDatabase> db;
    std::deque<Waiting> waiting;
    int waitingAnswers = 0; // of them, those that are not a letter played
    QTimer retry;
    std::chrono::milliseconds pause;
    QString why; // why what waits is not written
    int lostAnswers = 0;
    int lostPlayed = 0;
    QString lostWhy;
    QString lastNote;
    bool failing = false; // a trouble is being told; a new one is said once it has passed

    mutable QMutex healthLock;
    Progress::Health published;
};
