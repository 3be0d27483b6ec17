// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the course remembers of the learner between runs: each letter played and
// each answer given, and each test's score, in a database of the learner's own.
// Recording returns at once: the writing is done on a thread of the store's own,
// which opens the database only when the first event comes, so a course that is
// only looked at never touches it. Each event is committed as it comes. A store
// that cannot be written says so once on standard error, and the course goes on.
#pragma once

#include "data/reviewdeck.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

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

// Returns once every event recorded so far is written (or given up on).
void flush();
// Writes what is pending and closes the database; the next event opens it again,
// wherever the data folder is by then, in a new session.
void close();

// Where the database is, or would be.
QString databasePath();
// Keeps the database in this folder from now on; empty for the learner's own.
void setFolderForTesting(const QString &folder);

// Why nothing is being recorded, when something went wrong in this run; empty otherwise.
QString trouble();
// False once it is known that nothing more can be kept in this run.
bool keepsProgress();

// Caps the database's size in pages from the next opening on, as a full disk would (0: no cap).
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

// Empties the store; false when it could not.
bool forget();

// The review of the confused pairs: the pairs as they were kept, with every pair
// confused since added in box 1.
ReviewDeck reviewDeck();
// Keeps a pair's card as it now stands; returns at once, as record() does.
void saveReviewCard(const ReviewDeck::Card &card);

} // namespace Progress
