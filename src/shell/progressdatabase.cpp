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
#include <span>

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

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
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

ProgressDatabase::ProgressDatabase(int pageLimit, std::function<void()> connected)
    : pageLimit(pageLimit), connected(std::move(connected)),
      connection(QStringLiteral("miradole-progress"))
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

QString ProgressDatabase::path()
{
    const QString folder = folderForTesting().isEmpty() ? DataFolder::course() : folderForTesting();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/progress.sqlite");
}

bool ProgressDatabase::fail(const QString &why, bool giveUp)
{
    lastError = why;
    givenUp = givenUp || giveUp;
    return false;
}

bool ProgressDatabase::open()
{
    if (opened)
        return true;
    opened = openFile() && bringUpToDate();
    return opened;
}

bool ProgressDatabase::startSession()
{
    if (session != 0)
        return true;
    QSqlError error;
    {
        QSqlQuery start(QSqlDatabase::database(connection, false));
        start.prepare(QStringLiteral("INSERT INTO sessions (started) VALUES (?)"));
        start.addBindValue(now());
        if (start.exec()) {
            session = start.lastInsertId().toLongLong();
            return true;
        }
        error = start.lastError();
    }
    return fail(QStringLiteral("cannot write %1: %2").arg(path(), error.text()), !isLock(error));
}

bool ProgressDatabase::openFile()
{
    const QString file = path();
    if (file.isEmpty())
        return fail(
            QStringLiteral("there is no folder to keep it in: %1").arg(DataFolder::find().problem),
            true);
    if (!QDir().mkpath(QFileInfo(file).path()))
        return fail(QStringLiteral("cannot make the folder %1").arg(QFileInfo(file).path()), true);
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return fail(QStringLiteral("Qt's SQLite driver (libqt6sql6-sqlite) is not installed"),
                    true);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    connected();
    db.setDatabaseName(file);
    // A second course writes only for the moment of a commit; a lock held longer
    // than this is not one to wait for.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
    if (!db.open()) {
        const QString why = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
        return fail(QStringLiteral("cannot open %1: %2").arg(file, why), true);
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
        fail(QStringLiteral("cannot read %1: %2").arg(path(), error.text()), !isLock(error));
        return Check::Failed;
    }
    const int found = query.value(0).toInt();
    if (found > 0 && (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next() ||
                      query.value(0).toString() != QLatin1String("ok")))
        return Check::Damaged;
    if (found > version) {
        fail(QStringLiteral("%1 was written by a later release of the course").arg(path()), true);
        return Check::Failed;
    }
    if (pageLimit > 0)
        query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pageLimit));
    // A commit in the write-ahead log is one write made durable at once, so each
    // answer is safe as soon as it is written without the learner waiting on the disk.
    query.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    query.exec(QStringLiteral("PRAGMA synchronous = FULL"));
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
    fail(QStringLiteral("cannot make %1: %2").arg(path(), error.text()), !isLock(error));
    return Check::Failed;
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
        return fail(QStringLiteral("%1 is damaged and cannot be set aside").arg(file), true);
    lastError = QStringLiteral("%1 was damaged: kept as %2, and a new one begun").arg(file, aside);
    return true;
}

void ProgressDatabase::closeFile()
{
    opened = false;
    session = 0;
    {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        if (!db.isValid())
            return;
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

bool ProgressDatabase::write(const Progress::Event &event)
{
    if (givenUp)
        return false;
    lastError.clear();
    if (!open() || !startSession())
        return false;
    QSqlQuery insert(QSqlDatabase::database(connection, false));
    insert.prepare(QStringLiteral(
        "INSERT INTO events (session, at, exercise, kind, expected, expected_text, given,"
        " given_text, correct, ms, score) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    insert.addBindValue(session);
    insert.addBindValue(now());
    insert.addBindValue(event.exercise);
    insert.addBindValue(QLatin1String(kindName(event.kind)));
    insert.addBindValue(event.expected);
    insert.addBindValue(event.expectedText);
    insert.addBindValue(event.given);
    insert.addBindValue(event.givenText);
    insert.addBindValue(orNull(event.right));
    insert.addBindValue(orNull(event.msAfterSound));
    insert.addBindValue(orNull(event.score));
    if (insert.exec())
        return true;
    const QSqlError error = insert.lastError();
    insert = QSqlQuery();
    if (isDamage(error)) {
        closeFile();
        if (!setAside())
            return false;
        const QString why = lastError;
        const bool written = write(event);
        if (written)
            lastError = why;
        return written;
    }
    return fail(QStringLiteral("cannot write %1: %2").arg(path(), error.text()), !isLock(error));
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
    // What is open is still read when writing has been given up on, as a
    // read-only file is.
    if (opened)
        return true;
    if (givenUp)
        return false;
    if (path().isEmpty())
        return fail(
            QStringLiteral("there is no folder to keep it in: %1").arg(DataFolder::find().problem),
            true);
    const QFileInfo file(path());
    if (!file.exists()) {
        // Nothing to read; but a store that could never be made is said at once.
        QFileInfo nearest(file.absolutePath());
        while (!nearest.exists() && !nearest.isRoot())
            nearest.setFile(nearest.absolutePath());
        if (!nearest.isDir() || !nearest.isWritable())
            fail(QStringLiteral("cannot make the folder %1").arg(file.absolutePath()), true);
        return false;
    }
    if (!open())
        return false;
    if (!file.isWritable() || !QFileInfo(file.absolutePath()).isWritable()) {
        readOnly = true;
        lastError = QStringLiteral("cannot write %1: it is read-only").arg(file.filePath());
    }
    return true;
}

bool ProgressDatabase::readFailed(const QSqlQuery &query)
{
    return fail(QStringLiteral("cannot read %1: %2").arg(path(), query.lastError().text()),
                !isLock(query.lastError()));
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
    if (givenUp)
        return false;
    lastError.clear();
    if (!open())
        return false;
    QStringList days;
    for (const QDate &day : card.daysInLeavingBox)
        days << day.toString(Qt::ISODate);
    QSqlQuery save(QSqlDatabase::database(connection, false));
    save.prepare(QStringLiteral("INSERT OR REPLACE INTO review (first, second, box, days, asked)"
                                " VALUES (?, ?, ?, ?, ?)"));
    save.addBindValue(card.first);
    save.addBindValue(card.second);
    save.addBindValue(card.box);
    // An empty list joins to a null string, which SQLite would take for NULL.
    save.addBindValue(days.isEmpty() ? QStringLiteral("") : days.join(u' '));
    save.addBindValue(card.lastAsked);
    if (save.exec())
        return true;
    return fail(QStringLiteral("cannot write %1: %2").arg(path(), save.lastError().text()),
                !isLock(save.lastError()));
}
