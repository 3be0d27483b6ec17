// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "progresswriter.h"

#include <QMutexLocker>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

using namespace std::chrono_literals;

// A lock held by another course passes in a moment, a read-only or full disk when
// the learner mends it: tried again soon at first, then every few seconds.
constexpr std::chrono::milliseconds firstPause = 200ms;
// With doubling from the first pause, the waits run 200, 400, 800, 1600 and 3200 ms, and then stay
// at 5 s, since 6400 is cut to this.
constexpr std::chrono::milliseconds longestPause = 5s;

// "3 answers and 2 letters played", and whether that is more than one.
std::pair<QString, bool> counted(int answers, int played)
{
    // With both counts zero the text is empty, which finish() takes to mean that nothing was lost.
    QStringList parts;
    if (answers > 0)
        parts << (answers == 1 ? QStringLiteral("1 answer")
                               : QStringLiteral("%1 answers").arg(answers));
    if (played > 0)
        parts << (played == 1 ? QStringLiteral("1 letter played")
                              : QStringLiteral("%1 letters played").arg(played));
    return {parts.join(QStringLiteral(" and ")), answers + played > 1};
}

} // namespace

bool ProgressWriter::Waiting::isAnswer() const
{
    // A review card holds no event, so the pointer is null and the card counts as an answer.
    const auto *event = std::get_if<Progress::Event>(&what);
    return !event || event->kind != Progress::Kind::Played;
}

// The timer is a child of the writer, so moving the writer to another thread takes the timer with
// it.
ProgressWriter::ProgressWriter(std::function<void()> connected)
    : connected(std::move(connected)), retry(this), pause(firstPause)
{
    retry.setSingleShot(true);
    connect(&retry, &QTimer::timeout, this, &ProgressWriter::writeWaiting);
}

ProgressWriter::~ProgressWriter() = default;

ProgressDatabase &ProgressWriter::database()
{
    // Made at first use, and again at the first use after finish() has let it go.
    if (!db)
        db = std::make_unique<ProgressDatabase>(connected);
    return *db;
}

void ProgressWriter::add(const Progress::Event &event, const QDateTime &at)
{
    keep({event, at});
}

void ProgressWriter::add(const ReviewDeck::Card &card)
{
    keep({card, QDateTime::currentDateTimeUtc()});
}

void ProgressWriter::keep(Waiting item)
{
    // When the queue is full the newcomer is dropped, not the oldest, so what waits stays an
    // unbroken run in order. The reason is kept and told for the first loss only; later ones just
    // add to the counts.
    if (waiting.size() >= size_t(Progress::waitingLimit)) {
        ++(item.isAnswer() ? lostAnswers : lostPlayed);
        if (lostWhy.isEmpty()) {
            lostWhy = why;
            tell(QStringLiteral("%1 events are waiting to be written, and no more can be kept "
                                "until they are: %2")
                     .arg(Progress::waitingLimit)
                     .arg(why));
        }
        publish();
        return;
    }
    // Counted before the move below, which may empty the item.
    waitingAnswers += item.isAnswer() ? 1 : 0;
    waiting.push_back(std::move(item));
    // In its turn, after the pause, when the ones before it are waiting.
    if (retry.isActive())
        publish();
    else
        writeWaiting();
}

bool ProgressWriter::write(const Waiting &item)
{
    ProgressDatabase &store = database();
    if (const auto *event = std::get_if<Progress::Event>(&item.what))
        return store.write(*event, item.at);
    return store.saveCard(std::get<ReviewDeck::Card>(item.what));
}

void ProgressWriter::writeWaiting()
{
    while (!waiting.empty()) {
        // An item leaves the queue only once written, so a failure keeps it at the front and
        // nothing behind it overtakes it.
        if (!write(waiting.front())) {
            why = database().error();
            retry.start(pause);
            pause = std::min(pause * 2, longestPause);
            publish();
            return;
        }
        waitingAnswers -= waiting.front().isAnswer() ? 1 : 0;
        waiting.pop_front();
    }
    pause = firstPause;
    publish();
}

void ProgressWriter::writeNow()
{
    // The pause keeps its length: if this try fails too, the next wait is the longer one already
    // due.
    retry.stop();
    writeWaiting();
}

void ProgressWriter::afterUse()
{
    publish();
}

void ProgressWriter::forgetWaiting()
{
    retry.stop();
    waiting.clear();
    waitingAnswers = 0;
    pause = firstPause;
    publish();
}

void ProgressWriter::finish()
{
    writeNow();
    // A failed last try has started the timer again, and the queue it would serve is emptied
    // below.
    retry.stop();
    // With 2 answers and 1 letter lost, and 5 items waiting of which 3 are answers, this says 5
    // answers and 1 + 5 - 3 = 3 letters played.
    const QString what =
        counted(lostAnswers + waitingAnswers, lostPlayed + int(waiting.size()) - waitingAnswers)
            .first;
    if (!what.isEmpty())
        tell(QStringLiteral("%1 could not be kept: %2").arg(what, waiting.empty() ? lostWhy : why));
    waiting.clear();
    waitingAnswers = 0;
    lostAnswers = lostPlayed = 0;
    why.clear();
    lostWhy.clear();
    lastNote.clear();
    failing = false;
    pause = firstPause;
    db.reset();
    QMutexLocker locker(&healthLock);
    published = {};
}

void ProgressWriter::tell(const QString &line)
{
    std::fprintf(stderr, "miradole: progress: %s\n", qUtf8Printable(line));
    std::fflush(stderr);
}

void ProgressWriter::publish()
{
    // Looking at the health must not itself make a database.
    if (!db)
        return;
    // The database gives its note up once, so a copy stays here for each later health report.
    if (QString note = db->takeNote(); !note.isEmpty()) {
        tell(note);
        lastNote = std::move(note);
    }
    Progress::Health health;
    health.waiting = int(waiting.size());
    health.lost = lostAnswers + lostPlayed;
    // Anything still waiting means the last try failed, whatever the database says of itself.
    health.writable = waiting.empty() && db->writable();
    if (!waiting.empty()) {
        const auto [what, many] = counted(waitingAnswers, int(waiting.size()) - waitingAnswers);
        health.trouble = QStringLiteral("%1 %2 waiting to be written: %3")
                             .arg(what, many ? QStringLiteral("are") : QStringLiteral("is"), why);
    } else if (health.lost > 0) {
        health.trouble = QStringLiteral("%1 could not be kept: %2")
                             .arg(counted(lostAnswers, lostPlayed).first, lostWhy);
    } else if (!db->writable()) {
        health.trouble = db->error();
    } else {
        health.trouble = lastNote;
    }
    // Said once when it begins, not at each try; a trouble after it has passed is new.
    const bool troubled = !health.writable;
    if (troubled && !failing)
        tell(health.trouble);
    failing = troubled;
    // The report is built before locking, so a reader on another thread waits only for the copy.
    QMutexLocker locker(&healthLock);
    published = health;
}

Progress::Health ProgressWriter::health() const
{
    QMutexLocker locker(&healthLock);
    return published;
}
