// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The store through what befalls a learner's file while the course runs: a fault
// comes, answers are given, the fault goes, and every answer given is in the file,
// in order, each in a session that is there, with the learner told once. What can
// never be written is counted on standard error at the end of the run.
#include "reliability/stderrcapture.h"
#include "shell/progress.h"
#include "support/storefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Set in a child: the other course, which forgets the progress in this store while
// holding its lock until told to let go.
const char forgettingCourse[] = "MIRADOLE_FAULTS_FORGETTING_COURSE";
// Set in a child: a course that answers into this folder and ends when told to.
const char endingCourse[] = "MIRADOLE_FAULTS_ENDING_COURSE";

// The nth answer given; its text needs pages of its own, so that a store at its
// page limit cannot take it.
Progress::Event answer(int n)
{
    static const QString pages(5000, u'அ');
    Progress::Event given;
    given.kind = Progress::Kind::Letter;
    given.exercise = QStringLiteral("Form5");
    given.expected = QStringLiteral("a.wav");
    given.expectedText = pages;
    given.given = QString::number(n);
    given.right = false;
    return given;
}

QSqlDatabase openConnection(const QString &name, const QString &path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.open();
    return db;
}

// The rows a query finds, read on a connection of the test's own.
QStringList rows(const QString &sql)
{
    return rowsIn(Progress::databasePath(), sql);
}

QStringList answersInTheFile()
{
    return rows(QStringLiteral("SELECT given FROM events ORDER BY id"));
}

QStringList numbered(int from, int to)
{
    QStringList numbers;
    for (int n = from; n <= to; ++n)
        numbers << QString::number(n);
    return numbers;
}

// The other course: "Forget my progress" while this one answers, the lock held
// for longer than this one waits for it.
int forgetHoldingTheLock(const QString &path)
{
    QSqlDatabase db = openConnection(QStringLiteral("forgetting"), path);
    QSqlQuery query(db);
    for (const char *statement :
         {"BEGIN IMMEDIATE", "DELETE FROM events", "DELETE FROM review", "DELETE FROM sessions"}) {
        if (!query.exec(QLatin1String(statement)))
            return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return query.exec(QStringLiteral("COMMIT")) && query.exec(QStringLiteral("VACUUM")) ? 0 : 1;
}

// A course that gives three answers and, when told, ends as the course does: the
// store's last try comes with the end of the application.
int answerAndEnd(const QString &folder)
{
    QStandardPaths::setTestModeEnabled(true);
    Progress::setFolderForTesting(folder);
    for (int n = 1; n <= 3; ++n)
        Progress::record(answer(n));
    Progress::flush();
    std::printf("answered\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return 0;
}

bool waitForLine(QProcess &child, const QByteArray &line)
{
    if (!child.waitForStarted())
        return false;
    QByteArray out;
    while (!out.contains(line + '\n') && child.state() == QProcess::Running) {
        child.waitForReadyRead(1000);
        out += child.readAllStandardOutput();
    }
    return out.contains(line + '\n');
}

} // namespace

class ProgressFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyAnswerIsKeptThroughAFault_data();
    void everyAnswerIsKeptThroughAFault();
    void eventsLeftWithoutASessionGetItBack();
    void answersBeyondTheLimitAreCountedAsLost();
    void whatIsUnwrittenAtTheEndIsCounted_data();
    void whatIsUnwrittenAtTheEndIsCounted();

private:
    std::unique_ptr<QTemporaryDir> folder;
    QString path;
};

void ProgressFaultsTest::init()
{
    QStandardPaths::setTestModeEnabled(true);
    folder = std::make_unique<QTemporaryDir>();
    Progress::setFolderForTesting(folder->filePath(QStringLiteral("progress")));
    Progress::setPageLimit(0);
    path = Progress::databasePath();
}

void ProgressFaultsTest::cleanup()
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Progress::setPageLimit(0);
    Progress::setFolderForTesting({});
}

void ProgressFaultsTest::everyAnswerIsKeptThroughAFault_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("waits");   // the answers wait while it lasts
    QTest::addColumn<QString>("told"); // what the one line on standard error says
    QTest::addColumn<QStringList>("kept");
    const QStringList all = numbered(0, 5);
    const QStringList given = numbered(1, 5);
    // A file left read-only by an earlier run is mended by the learner: the journal
    // that a read-only run made read-only stands in the way.
    QTest::newRow("read-only, then writable") << "read-only" << true << "readonly" << all;
    QTest::newRow("locked by another course for longer than it is waited for")
        << "locked" << true << "locked" << all;
    // Its sessions go with the rest: what follows is written in a session of its own.
    QTest::newRow("forgotten by another course holding the lock")
        << "forgotten" << true << "locked" << given;
    QTest::newRow("full, then space again") << "full" << true << "full" << all;
    QTest::newRow("removed") << "removed" << false << "was removed while the course ran" << given;
    QTest::newRow("replaced by another store")
        << "replaced" << false << "was replaced while the course ran"
        << QStringList({"oo.wav"}) + given;
    QTest::newRow("replaced by a file that is no database")
        << "garbage" << false << "no database: kept as" << given;
}

void ProgressFaultsTest::everyAnswerIsKeptThroughAFault()
{
    QFETCH(QString, fault);
    QFETCH(bool, waits);
    QFETCH(QString, told);
    QFETCH(QStringList, kept);

    // A store in use, with an answer of this run in it.
    Progress::record(answer(0));
    Progress::flush();
    QCOMPARE(answersInTheFile(), QStringList({"0"}));

    StderrCapture errors;
    QSqlDatabase second;
    QProcess forgetting;
    if (fault == "read-only") {
        if (geteuid() == 0)
            QSKIP("root writes into a read-only file all the same");
        Progress::close();
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    } else if (fault == "locked") {
        second = openConnection(QStringLiteral("second course"), path);
        QVERIFY(QSqlQuery(second).exec(QStringLiteral("BEGIN EXCLUSIVE")));
    } else if (fault == "forgotten") {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(forgettingCourse, path);
        forgetting.setProcessEnvironment(environment);
        forgetting.start(QCoreApplication::applicationFilePath());
        QVERIFY(waitForLine(forgetting, "held"));
    } else if (fault == "full") {
        // No page more than it has, from its next connection on.
        Progress::setPageLimit(rows(QStringLiteral("PRAGMA page_count")).value(0).toInt());
        Progress::close();
    } else if (fault == "removed") {
        QVERIFY(QFile::remove(path));
    } else {
        const QString other = path + QStringLiteral(".other");
        if (fault == "replaced") {
            QVERIFY(writeFirstReleaseStore(other));
        } else {
            QFile garbage(other);
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            garbage.write("a learner's notes, saved over the store\n");
        }
        QVERIFY(::rename(QFile::encodeName(other).constData(),
                         QFile::encodeName(path).constData()) == 0);
    }

    for (int n = 1; n <= 5; ++n)
        Progress::record(answer(n));
    Progress::flush();
    const Progress::Health during = Progress::health();
    QCOMPARE(during.waiting, waits ? 5 : 0);
    if (waits) {
        QVERIFY2(during.trouble.startsWith("5 answers are waiting to be written: ") &&
                     during.trouble.contains(told),
                 qPrintable(during.trouble));
        QVERIFY(!Progress::keepsProgress());
    }

    if (fault == "read-only") {
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    } else if (fault == "locked") {
        QSqlQuery(second).exec(QStringLiteral("COMMIT"));
        second.close();
    } else if (fault == "forgotten") {
        forgetting.write("go on\n");
        QVERIFY(forgetting.waitForFinished());
        QCOMPARE(forgetting.exitCode(), 0);
    } else if (fault == "full") {
        Progress::setPageLimit(0);
    }
    // Tried again on the store's own time, with nothing more asked of it.
    QTRY_COMPARE_WITH_TIMEOUT(Progress::health().waiting, 0, 60000);
    const QStringList lines = errors.finish();

    QCOMPARE(answersInTheFile(), kept);
    QCOMPARE(rows("SELECT COUNT(*) FROM events WHERE session NOT IN (SELECT id FROM sessions)"),
             QStringList({"0"}));
    QCOMPARE(rows("PRAGMA foreign_key_check"), QStringList());
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith("miradole: progress: ") && lines[0].contains(told),
             qPrintable(lines[0]));
    // Once written, the learner is told only what became of the file.
    const Progress::Health after = Progress::health();
    QCOMPARE(after.lost, 0);
    QVERIFY(after.writable);
    if (waits)
        QCOMPARE(after.trouble, QString());
    else
        QVERIFY2(after.trouble.contains(told), qPrintable(after.trouble));
    if (fault == "garbage") {
        const QStringList aside =
            QDir(QFileInfo(path).path()).entryList({"progress.sqlite.damaged-*"}, QDir::Files);
        QCOMPARE(aside.size(), 1);
    }
}

void ProgressFaultsTest::eventsLeftWithoutASessionGetItBack()
{
    // An earlier release went on writing in a session that another course's
    // forgetting had taken away.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(writeFirstReleaseStore(path));
    QCOMPARE(rows("INSERT INTO events VALUES (2, 7, '2026-12-02T09:00:00.000Z', 'Form5', "
                  "'letter', 'a.wav', 'அ', 'after forgetting', 'அ', 0, 800, NULL)"),
             QStringList());
    Progress::record(answer(1));
    Progress::flush();
    QCOMPARE(answersInTheFile(), QStringList({"oo.wav", "after forgetting", "1"}));
    QCOMPARE(rows("PRAGMA foreign_key_check"), QStringList());
    QCOMPARE(rows("SELECT id, started FROM sessions WHERE id < 8 ORDER BY id"),
             QStringList({"1|2026-12-01T10:00:00.000Z", "7|2026-12-02T09:00:00.000Z"}));
}

void ProgressFaultsTest::answersBeyondTheLimitAreCountedAsLost()
{
    // A store that can never be made: a file stands where its folder would be.
    QVERIFY(QDir().mkpath(folder->path()));
    QFile blocking(QFileInfo(path).path());
    QVERIFY(blocking.open(QIODevice::WriteOnly));
    blocking.close();

    StderrCapture errors;
    for (int n = 0; n < Progress::waitingLimit + 5; ++n)
        Progress::record(answer(n));
    Progress::flush();
    const Progress::Health health = Progress::health();
    QCOMPARE(health.waiting, Progress::waitingLimit);
    QCOMPARE(health.lost, 5);
    Progress::close();
    const QStringList lines = errors.finish();
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines[0].contains("1 answer is waiting to be written: cannot make the folder"),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].contains("no more can be kept"), qPrintable(lines[1]));
    QVERIFY2(lines[2].contains(QString("%1 answers could not be kept: cannot make the folder")
                                   .arg(Progress::waitingLimit + 5)),
             qPrintable(lines[2]));
}

void ProgressFaultsTest::whatIsUnwrittenAtTheEndIsCounted_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QString>("atTheEnd"); // the last line on standard error
    QTest::newRow("store that cannot be made")
        << "cannot be made" << QStringList()
        << "miradole: progress: 3 answers could not be kept: cannot make the folder";
    QTest::newRow("lock let go before the end")
        << "locked" << numbered(1, 3)
        << "miradole: progress: 1 answer is waiting to be written: cannot make";
}

void ProgressFaultsTest::whatIsUnwrittenAtTheEndIsCounted()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, kept);
    QFETCH(QString, atTheEnd);
    const QString store = QFileInfo(path).path();
    QSqlDatabase second;
    if (fault == "cannot be made") {
        QVERIFY(QDir().mkpath(folder->path()));
        QFile blocking(store);
        QVERIFY(blocking.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QDir().mkpath(store));
        second = openConnection(QStringLiteral("second course"), path);
        QVERIFY(QSqlQuery(second).exec(QStringLiteral("PRAGMA journal_mode = WAL")));
        QVERIFY(QSqlQuery(second).exec(QStringLiteral("BEGIN EXCLUSIVE")));
    }

    QProcess course;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(endingCourse, store);
    course.setProcessEnvironment(environment);
    course.start(QCoreApplication::applicationFilePath());
    QVERIFY(waitForLine(course, "answered"));
    if (second.isOpen()) {
        QSqlQuery(second).exec(QStringLiteral("COMMIT"));
        second.close();
    }
    course.write("end\n");
    QVERIFY(course.waitForFinished());
    QCOMPARE(course.exitStatus(), QProcess::NormalExit);
    const QStringList lines =
        QString::fromUtf8(course.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(!lines.isEmpty() && lines.last().startsWith(atTheEnd), qPrintable(lines.join('\n')));
    // Told once while it lasted, and once more at the end only for what was lost.
    QCOMPARE(lines.size(), kept.isEmpty() ? 2 : 1);
    if (!kept.isEmpty())
        QCOMPARE(answersInTheFile(), kept);
}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(forgettingCourse))
        return forgetHoldingTheLock(qEnvironmentVariable(forgettingCourse));
    if (qEnvironmentVariableIsSet(endingCourse))
        return answerAndEnd(qEnvironmentVariable(endingCourse));
    ProgressFaultsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_progressfaults.moc"
