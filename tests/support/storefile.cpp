// SPDX-FileCopyrightText: 2027 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "storefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

// Both functions open an SQLite file through Qt's SQL module, each under its own connection name,
// and drop that connection before returning. Reading turns the result into plain strings, with
// failures reported as entries starting "error: "; writing runs a fixed list of statements and
// reports one bool.
QStringList rowsIn(const QString &path, const QString &sql)
{
    const QString connection = QStringLiteral("check");
    QStringList found;
    {
        // The inner block destroys db and query before removeDatabase, which needs a connection no
        // object still uses.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open())
            found << QStringLiteral("error: ") + db.lastError().text();
        QSqlQuery query(db);
        if (db.isOpen() && !query.exec(sql))
            found << QStringLiteral("error: ") + query.lastError().text();
        // After a failed open or exec, next() returns false, so the error stays the only entry.
        while (query.next()) {
            QStringList columns;
            for (int c = 0; c < query.record().count(); ++c)
                columns << query.value(c).toString();
            // A NULL column becomes an empty string: 1, NULL, "a" gives "1||a".
            found << columns.join(u'|');
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return found;
}

bool writeFirstReleaseStore(const QString &path)
{
    // SQLite creates a missing file but not its folder.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    const QString connection = QStringLiteral("first release");
    bool written = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        written = db.open();
        QSqlQuery query(db);
        // After a failure, && skips the remaining statements. A file that already has a sessions
        // table fails at the first.
        for (const char *statement :
             {"CREATE TABLE sessions (id INTEGER PRIMARY KEY, started TEXT NOT NULL)",
              "CREATE TABLE events (id INTEGER PRIMARY KEY, session INTEGER NOT NULL"
              " REFERENCES sessions(id), at TEXT NOT NULL, exercise TEXT NOT NULL,"
              " kind TEXT NOT NULL, expected TEXT, expected_text TEXT, given TEXT,"
              " given_text TEXT, correct INTEGER, ms INTEGER, score INTEGER)",
              "CREATE INDEX events_by_kind ON events (kind, exercise)",
              "INSERT INTO sessions VALUES (1, '2026-12-01T10:00:00.000Z')",
              "INSERT INTO events VALUES (1, 1, '2026-12-01T10:00:01.000Z', 'Form5', 'letter',"
              " 'o.wav', 'ஒ', 'oo.wav', 'ஓ', 0, 900, NULL)",
              "PRAGMA user_version = 1"})
            written = written && query.exec(QString::fromUtf8(statement));
    }
    QSqlDatabase::removeDatabase(connection);
    return written;
}
