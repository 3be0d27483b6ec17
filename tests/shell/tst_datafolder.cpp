// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user's data folder as the environment gives it, and the two things the
// course keeps there, the learner's progress and the teacher's recordings, found
// in it alike: an $XDG_DATA_HOME that the XDG rules would not take is passed over
// (said once), and a home that cannot be named leaves no folder at all.
#include "reliability/stderrcapture.h"
#include "shell/content.h"
#include "shell/datafolder.h"
#include "shell/progress.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace {

// A variable as it was, put back when the test is over.
class SavedVariable
{
public:
    explicit SavedVariable(const char *name) : name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            value = qgetenv(name);
    }
    ~SavedVariable() { set(value); }
    void set(const std::optional<QByteArray> &to) const
    {
        if (to)
            qputenv(name, *to);
        else
            qunsetenv(name);
    }

private:
    const char *name;
    std::optional<QByteArray> value;
};

QString passwordHome()
{
    const passwd *entry = ::getpwuid(::geteuid());
    return entry ? QString::fromUtf8(entry->pw_dir) : QString();
}

} // namespace

using Variable = std::optional<QByteArray>;
Q_DECLARE_METATYPE(Variable)

class DataFolderTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void followsTheEnvironment_data();
    void followsTheEnvironment();
    void storeWithoutAFolderSaysWhy();

private:
    QTemporaryDir scratch;
    SavedVariable home{"HOME"};
    SavedVariable dataHome{"XDG_DATA_HOME"};
};

void DataFolderTest::init()
{
    // The learner's own folders, as the course finds them outside the tests; nothing
    // is written into them.
    QStandardPaths::setTestModeEnabled(false);
    Progress::setFolderForTesting({});
    Content::setTeacherRootForTesting({});
}

void DataFolderTest::cleanup()
{
    Progress::close();
    home.set(scratch.path().toUtf8());
    dataHome.set(std::nullopt);
    // What is said next is said anew.
    DataFolder::find();
    QStandardPaths::setTestModeEnabled(true);
}

void DataFolderTest::followsTheEnvironment_data()
{
    QTest::addColumn<Variable>("dataHome");
    QTest::addColumn<Variable>("home");
    QTest::addColumn<QString>("folder"); // with <scratch> and <password home>; empty: none
    QTest::addColumn<QString>("said");   // the one line on standard error, if any
    const QByteArray scratch = this->scratch.path().toUtf8();
    const QByteArray home = scratch + "/home";
    QTest::newRow("XDG_DATA_HOME")
        << Variable(scratch + "/data/") << Variable(home) << "<scratch>/data"
        << "";
    QTest::newRow("XDG_DATA_HOME empty")
        << Variable("") << Variable(home) << "<scratch>/home/.local/share"
        << "";
    QTest::newRow("XDG_DATA_HOME relative")
        << Variable("data") << Variable(home) << "<scratch>/home/.local/share"
        << "miradole: $XDG_DATA_HOME is not an absolute path: it is passed over, and "
           "<scratch>/home/.local/share used";
    QTest::newRow("XDG_DATA_HOME not UTF-8")
        << Variable(scratch + "/caf\xe9") << Variable(home) << "<scratch>/home/.local/share"
        << "miradole: $XDG_DATA_HOME is not valid UTF-8: it is passed over, and "
           "<scratch>/home/.local/share used";
    QTest::newRow("HOME unset") << Variable() << Variable() << "<password home>/.local/share"
                                << "";
    QTest::newRow("HOME empty") << Variable() << Variable("") << "<password home>/.local/share"
                                << "";
    QTest::newRow("HOME not UTF-8") << Variable() << Variable(scratch + "/caf\xe9") << ""
                                    << "";
    QTest::newRow("HOME relative") << Variable() << Variable("home") << ""
                                   << "";
}

void DataFolderTest::followsTheEnvironment()
{
    QFETCH(Variable, dataHome);
    QFETCH(Variable, home);
    QFETCH(QString, folder);
    QFETCH(QString, said);
    folder.replace("<scratch>", scratch.path()).replace("<password home>", passwordHome());
    said.replace("<scratch>", scratch.path());
    this->dataHome.set(dataHome);
    this->home.set(home);

    StderrCapture errors;
    QCOMPARE(DataFolder::find().path, folder);
    const QString course = folder.isEmpty() ? QString() : folder + "/miradole";
    QCOMPARE(Progress::databasePath(), folder.isEmpty() ? QString() : course + "/progress.sqlite");
    QCOMPARE(Content::teacherRoot(), folder.isEmpty() ? QString() : course + "/content");
    const QStringList lines = errors.finish();
    if (said.isEmpty() && folder.isEmpty()) {
        // Only the teacher's folder has something to say, once in a run.
        QVERIFY(lines.size() <= 1);
        for (const QString &line : lines)
            QVERIFY2(line.startsWith("miradole: the teacher's folder cannot be used: $HOME is "),
                     qPrintable(line));
    } else {
        QCOMPARE(lines, said.isEmpty() ? QStringList() : QStringList({said}));
    }
}

void DataFolderTest::storeWithoutAFolderSaysWhy()
{
    home.set(scratch.path().toUtf8() + "/caf\xe9");
    StderrCapture errors;
    Progress::Event answer;
    answer.exercise = "Form5";
    Progress::record(answer);
    Progress::flush();
    QCOMPARE(Progress::health().waiting, 1);
    QCOMPARE(Progress::trouble(), "1 answer is waiting to be written: there is no folder to keep "
                                  "it in: $HOME is not valid UTF-8");
    Progress::close();
    QCOMPARE(errors.finish(),
             QStringList({"miradole: progress: 1 answer is waiting to be written: there is no "
                          "folder to keep it in: $HOME is not valid UTF-8",
                          "miradole: progress: 1 answer could not be kept: there is no folder to "
                          "keep it in: $HOME is not valid UTF-8"}));
    // Nothing was made under a name the learner's folder does not have.
    QVERIFY(QDir(scratch.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

QTEST_GUILESS_MAIN(DataFolderTest)
#include "tst_datafolder.moc"
