// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the course remembers of the learner between runs: each letter played and
// each answer given, and each test's score, in a database of the learner's own.
// Recording returns at once: the writing is done on a thread of the store's own,
// which opens the database only when the first event comes, so a course that is
// only looked at never touches it. Each event is committed as it comes. What the
// store cannot take (a lock held by another course, a read-only or full disk, no
// folder) waits, in order, and is tried again until it can, so that nothing is lost
// unsaid: trouble() tells the learner, a new trouble is said once on standard error,
// and what is still unwritten at the end of the run is counted there. The interface
// reads the store through the asynchronous calls, which never wait for it.
#pragma once

#include "data/reviewdeck.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QObject;

namespace Progress {

enum class Kind {
    Played, // a letter played
    Letter, // a letter clicked in answer
    Answer, // a choice made, a sentence or a fill-in checked
    Score,  // the final score of a run of a test
};

// One event; what does not apply stays empty. Letters are named by their
// recording's file name ("ka.wav", "letter-kaa.wav"), with the Unicode letter for display.
struct Event
{
    Kind kind = Kind::Answer;
    QString exercise; // the window's object name: "Form5"
    QString expected; // the letter heard, the question asked
    QString expectedText;
    QString given; // the letter clicked, the choice, the sentence
    QString givenText;
    std::optional<bool> right;
    std::optional<qint64> msAfterSound;
    std::optional<int> score;
};

void record(const Event &event);
// How many events have been recorded in this run: what is shown of the progress
// is out of date once this has changed.
quint64 recordedCount();

// How many events may wait to be written, some days of a learner's work; what
// comes beyond is counted as lost.
constexpr int waitingLimit = 10000;

// Returns once every event recorded so far has been tried once more: written, or
// still waiting.
void flush();
// Tries once more to write what waits, says on standard error what could still not
// be kept, and closes the database; the next event opens it again, wherever the
// data folder is by then, in a new session. Done at the end of the run.
void close();

// Where the database is, or would be; empty when there is no data folder for it.
QString databasePath();
// Keeps the database in this folder from now on; empty for the learner's own.
void setFolderForTesting(const QString &folder);

struct Health
{
    // In the learner's words: what waits to be written and why, what could not be
    // kept, why nothing can be, or what became of the file; empty when all is well.
    QString trouble;
    int waiting = 0;      // events recorded and not written yet
    int lost = 0;         // events that could not be kept in this run
    bool writable = true; // false while nothing can be written
};
Health health();
QString trouble();
// False while what is recorded cannot be written.
bool keepsProgress();

// Caps the database's size in pages from its next connection on, as a full disk
// would (0: no cap).
void setPageLimit(int pages);

// A pair of letters the learner took one for the other.
struct Confusion
{
    QString heard;
    QString heardText;
    QString clicked;
    QString clickedText;
    int times = 0;
    bool operator==(const Confusion &) const = default;
};

// The wrong answers of the letter tests by what was heard and what was clicked,
// the most frequent first; empty when the store cannot be read.
QList<Confusion> confusions();

// A test's final score, when it was reached.
struct Score
{
    QString exercise;
    QDateTime at;
    int score = 0;
};
// Every final score, oldest first.
QList<Score> scores();

// How a letter went in the letter tests: how often it was asked, and how often
// the first letter clicked for it was the right one.
struct LetterRecord
{
    QString letter;
    QString text;
    int asked = 0;
    int rightFirstTime = 0;
};
QList<LetterRecord> letterRecords();

// Every event as comma-separated values, a heading line first; false when the
// file cannot be written.
bool exportCsv(const QString &filePath);

// Empties the store, and forgets what waited to be written; false when it could not.
bool forget();

// The review of the confused pairs: the pairs as they were kept, with every pair
// confused since added in box 1.
ReviewDeck reviewDeck();
// Keeps a pair's card as it now stands; returns at once, as record() does.
void saveReviewCard(const ReviewDeck::Card &card);

// The calls above that answer wait for the store's thread, behind whatever it is
// doing (a lock waited on, a large file emptied). The interface asks these instead:
// each returns at once, and hands its answer to done on the receiver's thread
// later, unless the receiver is gone by then.
struct Summary
{
    QList<Score> scores;
    QList<LetterRecord> letters;
    QList<Confusion> confusions;
    Health health; // as it was once these were read
};
void readSummary(QObject *receiver, std::function<void(const Summary &)> done);
struct Review
{
    ReviewDeck deck;
    QList<Confusion> confusions;
    Health health;
};
void readReview(QObject *receiver, std::function<void(const Review &)> done);
void exportCsv(const QString &filePath, QObject *receiver, std::function<void(bool)> done);
void forget(QObject *receiver, std::function<void(bool)> done);
// True while one of these has asked and its answer is not yet handed over.
bool asking();

} // namespace Progress
