// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "progressdatabase.h"

#include "datafolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>
#include <array>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// SQLite's own result codes, as the driver hands them on.
constexpr int sqliteCorrupt = 11;
constexpr int sqliteNotADatabase = 26;
constexpr int sqliteBusy = 5;
constexpr int sqliteLocked = 6;

int resultCode(const QSqlError &error)
{
    return error.nativeErrorCode().toInt() & 0xff;
}

// SQLite's own words, without the driver's ("Unable to fetch row").
QString reason(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

bool isDamage(const QSqlError &error)
{
    const int code = resultCode(error);
    return code == sqliteCorrupt || code == sqliteNotADatabase;
}

bool isLock(const QSqlError &error)
{
    const int code = resultCode(error);
    return code == sqliteBusy || code == sqliteLocked;
}

const char *kindName(Progress::Kind kind)
{
    switch (kind) {
    case Progress::Kind::Played:
        return "played";
    case Progress::Kind::Letter:
        return "letter";
    case Progress::Kind::Answer:
        return "answer";
    case Progress::Kind::Score:
        return "score";
    }
    return "answer";
}

const char *const journals[] = {"-wal", "-shm"};

// A read-only store's connection makes the journals with the file's permissions,
// and they stay read-only when the learner makes the file writable again: then
// nothing could ever be written. Only the user's own journals are mended.
void mendJournals(const QString &file)
{
    const QByteArray name = QFile::encodeName(file);
    struct stat database
    {
    };
    if (::stat(name.constData(), &database) != 0 || ::access(name.constData(), W_OK) != 0)
        return;
    for (const char *journal : journals) {
        const QByteArray journalName = name + journal;
        struct stat status
        {
        };
        if (::stat(journalName.constData(), &status) == 0 && status.st_uid == ::geteuid() &&
            ::access(journalName.constData(), W_OK) != 0)
            ::chmod(journalName.constData(), database.st_mode & 0666);
    }
}

template <typename T> QVariant orNull(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Each version's statements, from the one before it: a file of any earlier
// version is brought up to this one in a single transaction.
const char *const version1[] = {
    "CREATE TABLE sessions (id INTEGER PRIMARY KEY, started TEXT NOT NULL)",
    "CREATE TABLE events (id INTEGER PRIMARY KEY,"
    " session INTEGER NOT NULL REFERENCES sessions(id), at TEXT NOT NULL,"
    " exercise TEXT NOT NULL, kind TEXT NOT NULL,"
    " expected TEXT, expected_text TEXT, given TEXT, given_text TEXT,"
    " correct INTEGER, ms INTEGER, score INTEGER)",
    "CREATE INDEX events_by_kind ON events (kind, exercise)",
};
const char *const version2[] = {
    // The review's pairs, each by its two letters' recordings; days in box 3 or
    // above as ISO dates, separated by spaces.
    "CREATE TABLE review (first TEXT NOT NULL, second TEXT NOT NULL, box INTEGER NOT NULL,"
    " days TEXT NOT NULL, asked INTEGER NOT NULL, PRIMARY KEY (first, second))",
};
const std::span<const char *const> migrations[] = {version1, version2};
static_assert(std::size(migrations) == ProgressDatabase::version);

} // namespace

ProgressDatabase::ProgressDatabase(std::function<void()> connected)
    : connected(std::move(connected)), connection(QStringLiteral("miradole-progress"))
{}

ProgressDatabase::~ProgressDatabase()
{
    closeFile();
}

QString &ProgressDatabase::folderForTesting()
{
    static QString folder;
    return folder;
}

std::atomic<int> &ProgressDatabase::pageLimit()
{
    static std::atomic<int> pages = 0;
    return pages;
}

QString ProgressDatabase::path()
{
    const QString folder = folderForTesting().isEmpty() ? DataFolder::course() : folderForTesting();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/progress.sqlite");
}

std::optional<ProgressDatabase::Identity> ProgressDatabase::identityOf(const QString &file)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(file).constData(), &status) != 0)
        return std::nullopt;
    return Identity{status.st_dev, status.st_ino};
}

bool ProgressDatabase::fail(const QString &why)
{
    lastError = why;
    return false;
}

bool ProgressDatabase::open()
{
    followPath();
    if (opened)
        return true;
    opened = openFile() && bringUpToDate();
    if (opened) {
        openedFile = identityOf(path());
        checkedFile = openedFile;
        for (int j = 0; j < 2; ++j)
            openedJournals[j] = identityOf(path() + QLatin1String(journals[j]));
    } else {
        canWrite = false;
    }
    return opened;
}

void ProgressDatabase::followPath()
{
    if (!opened)
        return;
    // One look at the path before each use: SQLite would go on writing into a file
    // that is no longer there, unseen by anyone.
    const std::optional<Identity> atPath = identityOf(path());
    if (atPath == openedFile)
        return;
    const auto ours = std::to_array(openedJournals);
    closeFile();
    // SQLite leaves the journals of a file that has moved as they are, and would
    // take them for the new file's own: they go, unless they came with it.
    for (int j = 0; j < 2; ++j) {
        const QString journal = path() + QLatin1String(journals[j]);
        if (ours[j] && identityOf(journal) == ours[j])
            QFile::remove(journal);
    }
    note =
        atPath
            ? QStringLiteral("%1 was replaced while the course ran: what follows is kept "
                             "in the new one")
                  .arg(path())
            : QStringLiteral("%1 was removed while the course ran: a new one is begun").arg(path());
}

bool ProgressDatabase::openFile()
{
    const QString file = path();
    if (file.isEmpty())
        return fail(
            QStringLiteral("there is no folder to keep it in: %1").arg(DataFolder::find().problem));
    if (!QDir().mkpath(QFileInfo(file).path()))
        return fail(QStringLiteral("cannot make the folder %1").arg(QFileInfo(file).path()));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return fail(QStringLiteral("Qt's SQLite driver (libqt6sql6-sqlite) is not installed"));
    mendJournals(file);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    connected();
    db.setDatabaseName(file);
    // A second course writes only for the moment of a commit; a lock held longer
    // than this is waited out on the store's own time, by trying again later.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
    if (!db.open()) {
        const QString why = reason(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
        return fail(QStringLiteral("cannot open %1: %2").arg(file, why));
    }
    return true;
}

bool ProgressDatabase::bringUpToDate()
{
    const Check found = check();
    if (found == Check::Ready)
        return true;
    closeFile();
    if (found == Check::Failed || !setAside() || !openFile())
        return false;
    // Only a new file comes after a damaged one.
    if (check() == Check::Ready)
        return true;
    closeFile();
    return false;
}

ProgressDatabase::Check ProgressDatabase::check()
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery query(db);
    // Reading the version is the first look at the file: a file that is not a
    // database, or a damaged one, shows it here or in the check.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        const QSqlError error = query.lastError();
        if (isDamage(error))
            return Check::Damaged;
        fail(QStringLiteral("cannot read %1: %2").arg(path(), reason(error)));
        return Check::Failed;
    }
    const int found = query.value(0).toInt();
    if (found > version) {
        fail(QStringLiteral("%1 was written by a later release of the course").arg(path()));
        return Check::Failed;
    }
    // The whole file is checked once a run: a connection made again after a failed
    // write, on a large store, does not read it all again.
    const std::optional<Identity> file = identityOf(path());
    const bool firstLook = found > 0 && !(file && file == checkedFile);
    if (firstLook && (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next() ||
                      query.value(0).toString() != QLatin1String("ok")))
        return Check::Damaged;
    if (const int pages = pageLimit(); pages > 0)
        query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
    // A connection's setting, not the file's: an event names a session that is there.
    query.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    // A commit in the write-ahead log is one write made durable at once, so each
    // answer is safe as soon as it is written without the learner waiting on the disk.
    query.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    query.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    if (firstLook)
        giveSessionsBack(query);
    if (found == version)
        return Check::Ready;

    // Version 0 is a new, empty file.
    db.transaction();
    bool made = true;
    for (int from = found; from < version; ++from) {
        for (const char *statement : migrations[from])
            made = made && query.exec(QLatin1String(statement));
    }
    made = made && query.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
    if (made && db.commit())
        return Check::Ready;
    const QSqlError error = made ? db.lastError() : query.lastError();
    db.rollback();
    fail(QStringLiteral("cannot make %1: %2").arg(path(), reason(error)));
    return Check::Failed;
}

void ProgressDatabase::giveSessionsBack(QSqlQuery &query)
{
    // Before this release, a course went on writing in a session that another
    // course's forgetting had taken away: each such session is made again from its
    // first event, so that every event names one. A file that cannot be written
    // keeps them as they are until it can.
    if (query.exec(QStringLiteral("SELECT EXISTS (SELECT 1 FROM events"
                                  " WHERE session NOT IN (SELECT id FROM sessions))")) &&
        query.next() && query.value(0).toBool())
        query.exec(QStringLiteral("INSERT INTO sessions (id, started) SELECT session, MIN(at)"
                                  " FROM events WHERE session NOT IN (SELECT id FROM sessions)"
                                  " GROUP BY session"));
}

bool ProgressDatabase::setAside()
{
    closeFile();
    const QString file = path();
    const QString aside =
        file + QStringLiteral(".damaged-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    // The journals belong with the file they would repair.
    for (const QLatin1String journal :
         {QLatin1String("-journal"), QLatin1String("-wal"), QLatin1String("-shm")})
        QFile::rename(file + journal, aside + journal);
    if (!QFile::rename(file, aside))
        return fail(QStringLiteral("%1 is damaged and cannot be set aside").arg(file));
    note = note.isEmpty()
               ? QStringLiteral("%1 was damaged: kept as %2, and a new one begun").arg(file, aside)
               : QStringLiteral("%1 was replaced while the course ran by a file that is damaged "
                                "or no database: kept as %2, and a new one begun")
                     .arg(file, aside);
    return true;
}

void ProgressDatabase::closeFile()
{
    opened = false;
    openedFile.reset();
    for (std::optional<Identity> &journal : openedJournals)
        journal.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        if (!db.isValid())
            return;
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

bool ProgressDatabase::cannotWrite()
{
    canWrite = false;
    return false;
}

bool ProgressDatabase::writeFailed(const QSqlError &error)
{
    lastError = QStringLiteral("cannot write %1: %2").arg(path(), reason(error));
    canWrite = false;
    // A lock passes; anything else is tried again on a connection made afresh: one
    // opened read-only stays so, and a full disk or a page limit is read on opening.
    if (!isLock(error))
        closeFile();
    return false;
}

bool ProgressDatabase::beganAnewAfter(const QSqlError &error)
{
    if (!isDamage(error))
        return writeFailed(error);
    return setAside() || cannotWrite();
}

bool ProgressDatabase::startSession(const QString &started, QSqlError *error)
{
    QSqlQuery start(QSqlDatabase::database(connection, false));
    start.prepare(QStringLiteral("INSERT INTO sessions (started) VALUES (?)"));
    start.addBindValue(started);
    if (!start.exec()) {
        *error = start.lastError();
        return false;
    }
    session = start.lastInsertId().toLongLong();
    sessionStarted = started;
    return true;
}

bool ProgressDatabase::write(const Progress::Event &event, const QDateTime &at)
{
    const QString time = at.toUTC().toString(Qt::ISODateWithMs);
    // Once more when the session is gone from the file, or the file was damaged and a
    // new one begun.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!open())
            return false;
        QSqlError error;
        if (session == 0 && !startSession(time, &error)) {
            if (!beganAnewAfter(error))
                return false;
            continue;
        }
        QSqlQuery insert(QSqlDatabase::database(connection, false));
        // Written only into this run's own session: its number alone may have been
        // given to another's since the progress was forgotten.
        insert.prepare(QStringLiteral(
            "INSERT INTO events (session, at, exercise, kind, expected, expected_text, given,"
            " given_text, correct, ms, score) SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"
            " WHERE EXISTS (SELECT 1 FROM sessions WHERE id = ? AND started = ?)"));
        insert.addBindValue(session);
        insert.addBindValue(time);
        insert.addBindValue(event.exercise);
        insert.addBindValue(QLatin1String(kindName(event.kind)));
        insert.addBindValue(event.expected);
        insert.addBindValue(event.expectedText);
        insert.addBindValue(event.given);
        insert.addBindValue(event.givenText);
        insert.addBindValue(orNull(event.right));
        insert.addBindValue(orNull(event.msAfterSound));
        insert.addBindValue(orNull(event.score));
        insert.addBindValue(session);
        insert.addBindValue(sessionStarted);
        if (insert.exec()) {
            if (insert.numRowsAffected() == 1) {
                canWrite = true;
                return true;
            }
            session = 0;
            continue;
        }
        error = insert.lastError();
        insert = QSqlQuery();
        if (!beganAnewAfter(error))
            return false;
    }
    lastError = QStringLiteral("cannot write %1: its sessions keep vanishing").arg(path());
    return cannotWrite();
}

QList<Progress::Confusion> ProgressDatabase::confusions()
{
    QList<Progress::Confusion> found;
    if (!openToRead())
        return found;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (!query.exec(QStringLiteral(
            "SELECT expected, MAX(expected_text), given, MAX(given_text), COUNT(*) AS times"
            " FROM events WHERE kind = 'letter' AND correct = 0"
            " GROUP BY expected, given ORDER BY times DESC, expected, given"))) {
        readFailed(query);
        return found;
    }
    while (query.next())
        found.append({query.value(0).toString(), query.value(1).toString(),
                      query.value(2).toString(), query.value(3).toString(),
                      query.value(4).toInt()});
    return found;
}

bool ProgressDatabase::openToRead()
{
    // What is open is still read when it cannot be written, as a read-only file is.
    followPath();
    if (opened)
        return true;
    const QString path = ProgressDatabase::path();
    if (path.isEmpty()) {
        canWrite = false;
        return fail(
            QStringLiteral("there is no folder to keep it in: %1").arg(DataFolder::find().problem));
    }
    const QFileInfo file(path);
    if (!file.exists()) {
        // Nothing to read; but a store that could never be made is said at once.
        QFileInfo nearest(file.absolutePath());
        while (!nearest.exists() && !nearest.isRoot())
            nearest.setFile(nearest.absolutePath());
        if (!nearest.isDir() || !nearest.isWritable()) {
            canWrite = false;
            fail(QStringLiteral("cannot make the folder %1").arg(file.absolutePath()));
        }
        return false;
    }
    if (!open())
        return false;
    if (!file.isWritable() || !QFileInfo(file.absolutePath()).isWritable()) {
        canWrite = false;
        lastError = QStringLiteral("cannot write %1: it is read-only").arg(file.filePath());
    }
    return true;
}

bool ProgressDatabase::readFailed(const QSqlQuery &query)
{
    return fail(QStringLiteral("cannot read %1: %2").arg(path(), reason(query.lastError())));
}

QList<Progress::Score> ProgressDatabase::scores()
{
    QList<Progress::Score> found;
    if (!openToRead())
        return found;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (!query.exec(QStringLiteral(
            "SELECT exercise, at, score FROM events WHERE kind = 'score' ORDER BY id"))) {
        readFailed(query);
        return found;
    }
    while (query.next())
        found.append({query.value(0).toString(),
                      QDateTime::fromString(query.value(1).toString(), Qt::ISODateWithMs),
                      query.value(2).toInt()});
    return found;
}

QList<Progress::LetterRecord> ProgressDatabase::letterRecords()
{
    QList<Progress::LetterRecord> found;
    if (!openToRead())
        return found;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (!query.exec(QStringLiteral("SELECT session, exercise, expected, expected_text, correct"
                                   " FROM events WHERE kind = 'letter' ORDER BY id"))) {
        readFailed(query);
        return found;
    }
    // A letter's first answer is the one after a right answer (or none) in its
    // test: a letter waits until it is found.
    QHash<QString, bool> pending; // by session and exercise: a letter still waits
    QHash<QString, qsizetype> place;
    while (query.next()) {
        const QString test = query.value(0).toString() + u'/' + query.value(1).toString();
        const QString letter = query.value(2).toString();
        const bool right = query.value(4).toBool();
        if (!place.contains(letter)) {
            place.insert(letter, found.size());
            found.append({letter, query.value(3).toString()});
        }
        Progress::LetterRecord &record = found[place.value(letter)];
        if (!pending.value(test)) {
            ++record.asked;
            if (right)
                ++record.rightFirstTime;
        }
        pending.insert(test, !right);
    }
    return found;
}

bool ProgressDatabase::exportCsv(const QString &filePath)
{
    // A file only replaced once it is whole: an export that fails midway leaves
    // an earlier one as it was.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QStringList columns = {"session",       "at",    "exercise",   "kind",    "expected",
                                 "expected_text", "given", "given_text", "correct", "ms",
                                 "score"};
    file.write(columns.join(u',').toUtf8() + '\n');
    if (!openToRead())
        return file.commit();
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (!query.exec(QStringLiteral("SELECT ") + columns.join(u',') +
                    QStringLiteral(" FROM events ORDER BY id")))
        return false;
    while (query.next()) {
        QStringList fields;
        for (int c = 0; c < columns.size(); ++c) {
            QString field = query.value(c).toString();
            // Quoted wherever a comma, a quote or a line break would end the field.
            if (field.contains(u',') || field.contains(u'"') || field.contains(u'\n') ||
                field.contains(u'\r'))
                field = u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
            fields << field;
        }
        file.write(fields.join(u',').toUtf8() + '\n');
    }
    return file.commit();
}

bool ProgressDatabase::forget()
{
    if (!openToRead())
        return !QFileInfo::exists(path());
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery query(db);
    const bool emptied = db.transaction() && query.exec(QStringLiteral("DELETE FROM events")) &&
                         query.exec(QStringLiteral("DELETE FROM review")) &&
                         query.exec(QStringLiteral("DELETE FROM sessions")) && db.commit();
    if (!emptied) {
        lastError = QStringLiteral("cannot empty %1: %2")
                        .arg(path(), reason(query.lastError().isValid() ? query.lastError()
                                                                        : db.lastError()));
        db.rollback();
        return false;
    }
    session = 0;
    // What was forgotten is not left in the file's free pages.
    query.exec(QStringLiteral("VACUUM"));
    return true;
}

ReviewDeck ProgressDatabase::reviewDeck()
{
    ReviewDeck deck;
    if (!openToRead())
        return deck;
    QList<ReviewDeck::Card> cards;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (query.exec(QStringLiteral("SELECT first, second, box, days, asked FROM review"))) {
        while (query.next()) {
            ReviewDeck::Card card{query.value(0).toString(),
                                  query.value(1).toString(),
                                  query.value(2).toInt(),
                                  {},
                                  query.value(4).toInt()};
            for (const QString &day : query.value(3).toString().split(u' ', Qt::SkipEmptyParts))
                card.daysInLeavingBox.append(QDate::fromString(day, Qt::ISODate));
            cards.append(card);
        }
    }
    deck = ReviewDeck(cards);
    for (const Progress::Confusion &pair : confusions())
        deck.add(pair.heard, pair.clicked);
    return deck;
}

bool ProgressDatabase::saveCard(const ReviewDeck::Card &card)
{
    QStringList days;
    for (const QDate &day : card.daysInLeavingBox)
        days << day.toString(Qt::ISODate);
    // Once more when the file was damaged and a new one begun.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!open())
            return false;
        QSqlQuery save(QSqlDatabase::database(connection, false));
        save.prepare(
            QStringLiteral("INSERT OR REPLACE INTO review (first, second, box, days, asked)"
                           " VALUES (?, ?, ?, ?, ?)"));
        save.addBindValue(card.first);
        save.addBindValue(card.second);
        save.addBindValue(card.box);
        // An empty list joins to a null string, which SQLite would take for NULL.
        save.addBindValue(days.isEmpty() ? QStringLiteral("") : days.join(u' '));
        save.addBindValue(card.lastAsked);
        if (save.exec()) {
            canWrite = true;
            return true;
        }
        const QSqlError error = save.lastError();
        save = QSqlQuery();
        if (!beganAnewAfter(error))
            return false;
    }
    lastError = QStringLiteral("cannot write %1: it is damaged again and again").arg(path());
    return cannotWrite();
}
