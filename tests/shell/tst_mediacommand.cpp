// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The media command interpreter: what it takes for a Play command, and which
// paths it resolves inside the content folder, the teacher's folder first.
#include "reliability/stderrcapture.h"
#include "shell/content.h"
#include "shell/mediacommand.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <ctime>
#include <sys/time.h>

// Checks the command interpreter and the path resolver against real files in temporary folders: an
// installed folder, a teacher's folder, and one outside both that links point to. initTestCase
// fills them once, and each table function feeds its rows to the test of the same name. The
// content roots are shared by the whole process: the installed root stays set for the whole run,
// while a test that needs a teacher's root sets it and empties it again. Qt Test runs the slots in
// the order declared here, so the test of the default teacher's folder relies on the one before it
// having emptied the override.
class MediaCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void parsesCommands_data();
    void parsesCommands();
    void saysWhatCannotBeCarriedOut_data();
    void saysWhatCannotBeCarriedOut();
    void resolvesInsideTheFolder_data();
    void resolvesInsideTheFolder();
    void teachersFolderComesFirst_data();
    void teachersFolderComesFirst();
    void teachersFolderDefaultsToTheUsersDataFolder();
    void folderOfManyFilesIsNotListedAtEveryLookup();

private:
    // Never set as a content root; it is there for links to lead to, so a refused link has a
    // target that really exists.
    QTemporaryDir outside;
    QTemporaryDir folder;
    // Filled in initTestCase but not made the teacher's root there, so the tests of the installed
    // folder alone do not find its replacements.
    QTemporaryDir teachers;
};

// A teacher's folder of many files: a lookup of a name it does not hold, or holds
// in another case, does not list the folder again while it is unchanged, and a
// file put in it later is found at once.
void MediaCommandTest::folderOfManyFilesIsNotListedAtEveryLookup()
{
    QTemporaryDir many;
    for (int n = 0; n < 20000; ++n)
        QVERIFY(
            QFile(many.filePath(QStringLiteral("take%1.wav").arg(n))).open(QIODevice::WriteOnly));
    // Asked for below as mine.wav, so on a file system that tells case apart the exact name misses
    // and the match has to ignore case.
    QVERIFY(QFile(many.filePath(QStringLiteral("Mine.WAV"))).open(QIODevice::WriteOnly));
    // Made a while ago, as a teacher's folder is.
    const timeval earlier[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
    // Has to follow the last file made, since each new file sets the folder's modification time
    // back to now.
    QCOMPARE(::utimes(QFile::encodeName(many.path()).constData(), earlier), 0);
    Content::setTeacherRootForTesting(many.path());

    QElapsedTimer clock;
    clock.start();
    // 200 rounds of two lookups make the 400 of the limit below: one name that is missing and one
    // held in another case, neither of which an exact match can settle.
    for (int click = 0; click < 200; ++click) {
        QVERIFY(!Content::resolveTeacher(QStringLiteral("c:\\tamildir\\a.wav")).ok());
        QVERIFY(Content::resolveTeacher(QStringLiteral("c:\\tamildir\\mine.wav")).ok());
    }
    // Listing 20,000 files takes some 10 ms; 400 listings would take seconds.
    QVERIFY2(clock.elapsed() < 400, qPrintable(QString::number(clock.elapsed())));

    // Moves the folder's modification time from a minute ago to now, a step that even a coarse
    // clock shows.
    QVERIFY(QFile(many.filePath(QStringLiteral("A.WAV"))).open(QIODevice::WriteOnly));
    // The same name failed 200 times above, so a remembered miss must not outlive a change to the
    // folder.
    const Content::Resolved added = Content::resolveTeacher(QStringLiteral("c:\\tamildir\\a.wav"));
    QVERIFY2(added.ok(), qPrintable(added.error));
    // The result carries the name as it is on disk, not as the command spelled it.
    QCOMPARE(QFileInfo(added.filePath).fileName(), QStringLiteral("A.WAV"));
    Content::setTeacherRootForTesting({});
}

void MediaCommandTest::initTestCase()
{
    // Comes before any lookup, so that the default data folder is Qt's test folder and not the one
    // of whoever runs the tests.
    QStandardPaths::setTestModeEnabled(true);
    QDir dir(folder.path());
    // Opening a file for writing does not make its parent folder, so sub has to exist before
    // sub/b.wav is created.
    QVERIFY(dir.mkdir(QStringLiteral("sub")));
    for (const char *name : {"a.wav", "Mixed.WAV", "sub/b.wav"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QFile secret(QDir(outside.path()).filePath(QStringLiteral("secret.wav")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    QVERIFY(QFile::link(secret.fileName(), dir.filePath(QStringLiteral("link.wav"))));
    // A path through this link has an ordinary file as its last part; only the folder on the way
    // leads outside.
    QVERIFY(QFile::link(outside.path(), dir.filePath(QStringLiteral("away"))));
    Content::setRootForTesting(folder.path());

    // The teacher has replaced a.wav and mixed.wav (under another case), and has
    // links that would lead out of the teacher's folder.
    QDir mine(teachers.path());
    for (const char *name : {"A.wav", "mixed.wav", "extra.wav"}) {
        QFile file(mine.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(secret.fileName(), mine.filePath(QStringLiteral("link.wav"))));
    // The target lies inside the installed folder, which shows that the teacher's files are held
    // to the teacher's own folder and not to either of the two.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("sub/b.wav")),
                        mine.filePath(QStringLiteral("b.wav"))));
    // The teacher's sub holds no b.wav, so sub\b.wav must still come from the installed folder:
    // replacement goes file by file, not folder by folder.
    QVERIFY(mine.mkdir(QStringLiteral("sub")));
    QVERIFY(QFile::link(outside.path(), mine.filePath(QStringLiteral("sub/away"))));
}

void MediaCommandTest::cleanupTestCase()
{
    // A failed check returns from its test at once, before that test's own reset, so both roots
    // are emptied here as well.
    Content::setRootForTesting({});
    Content::setTeacherRootForTesting({});
}

void MediaCommandTest::parsesCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("path"); // empty when the command is refused

    QTest::newRow("as the windows send it") << "Play c:\\tamildir\\happy2.wav"
                                            << "c:\\tamildir\\happy2.wav";
    QTest::newRow("lower-case verb") << "play c:\\tamildir\\sent5.wav"
                                     << "c:\\tamildir\\sent5.wav";
    QTest::newRow("upper-case verb") << "PLAY c:\\tamildir\\a.wav"
                                     << "c:\\tamildir\\a.wav";
    QTest::newRow("quoted path") << "Play \"c:\\tamildir\\a.wav\""
                                 << "c:\\tamildir\\a.wav";
    QTest::newRow("extra blanks") << "  Play   c:\\tamildir\\a.wav "
                                  << "c:\\tamildir\\a.wav";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks only") << "   "
                                 << "";
    QTest::newRow("verb alone") << "Play"
                                << "";
    QTest::newRow("other verb") << "Stop c:\\tamildir\\a.wav"
                                << "";
    // A test for the first four letters alone would accept this and yield c:\tamildir\a.wav; the
    // verb must be followed by a blank.
    QTest::newRow("verb glued to path") << "Playc:\\tamildir\\a.wav"
                                        << "";
}

void MediaCommandTest::parsesCommands()
{
    QFETCH(QString, command);
    QFETCH(QString, path);
    const MediaCommand::Parsed parsed = MediaCommand::parse(command);
    // The empty path stands for refusal: for "Stop c:\tamildir\a.wav" the row expects ok() to be
    // false and, on the next line, no path left over in the result.
    QCOMPARE(parsed.ok(), !path.isEmpty());
    QCOMPARE(parsed.path, path);
}

void MediaCommandTest::saysWhatCannotBeCarriedOut_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("report"); // how its line ends; empty when nothing is said

    // What "Say it again" repeats before anything has been said: a click like any other.
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks only") << "   "
                                 << "";
    // The verb is known here, so the message is about the missing file and differs from the one
    // for an unknown verb.
    QTest::newRow("verb alone") << "Play"
                                << "sound command \"Play\": Play names no file";
    QTest::newRow("other verb") << "Stop c:\\tamildir\\a.wav"
                                << "sound command \"Stop c:\\tamildir\\a.wav\": unknown command "
                                   "\"Stop\"";
}

void MediaCommandTest::saysWhatCannotBeCarriedOut()
{
    QFETCH(QString, command);
    QFETCH(QString, report);
    // Has to exist before the command runs, or the report would go to the real stderr and not be
    // caught.
    StderrCapture capture;
    MediaCommand::execute(command);
    const QStringList lines = capture.finish();
    // A command that is refused must not leave the interpreter waiting for a sound to end.
    QVERIFY(!MediaCommand::busy());
    if (report.isEmpty()) {
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
    } else {
        // Compares the whole list, so a second line fails too. For "Play" the one line is:
        // miradole: sound command "Play": Play names no file.
        QCOMPARE(lines, QStringList{QStringLiteral("miradole: ") + report});
    }
}

void MediaCommandTest::resolvesInsideTheFolder_data()
{
    QTest::addColumn<QString>("contentPath");
    QTest::addColumn<QString>("file"); // relative to the folder; empty when refused

    QTest::newRow("file") << "c:\\tamildir\\a.wav"
                          << "a.wav";
    QTest::newRow("folder in capitals") << "C:\\TAMILDIR\\a.wav"
                                        << "a.wav";
    QTest::newRow("name in other case") << "c:\\tamildir\\mixed.wav"
                                        << "Mixed.WAV";
    QTest::newRow("subfolder") << "c:\\tamildir\\sub\\b.wav"
                               << "sub/b.wav";
    QTest::newRow("missing") << "c:\\tamildir\\none.wav"
                             << "";
    QTest::newRow("parent") << "c:\\tamildir\\..\\a.wav"
                            << "";
    // This would come back to a.wav inside the folder, yet it is refused: a parent step is
    // rejected as such, not worked out first.
    QTest::newRow("parent inside") << "c:\\tamildir\\sub\\..\\a.wav"
                                   << "";
    QTest::newRow("dot") << "c:\\tamildir\\.\\a.wav"
                         << "";
    QTest::newRow("other drive") << "d:\\tamildir\\a.wav"
                                 << "";
    QTest::newRow("other folder") << "c:\\windows\\a.wav"
                                  << "";
    // Begins with the same letters as the folder, so the comparison must include the separator
    // after the name.
    QTest::newRow("folder prefix only") << "c:\\tamildirx\\a.wav"
                                        << "";
    QTest::newRow("no folder") << "a.wav"
                               << "";
    QTest::newRow("absolute unix path") << "/etc/passwd"
                                        << "";
    // Split at backslashes alone, the last part is "../a.wav", which is not equal to ".." and so
    // needs the slash itself to be noticed.
    QTest::newRow("slash escape") << "c:\\tamildir\\../a.wav"
                                  << "";
    QTest::newRow("drive inside") << "c:\\tamildir\\c:\\a.wav"
                                  << "";
    QTest::newRow("empty part") << "c:\\tamildir\\\\a.wav"
                                << "";
    QTest::newRow("the folder itself") << "c:\\tamildir\\"
                                       << "";
    // The zero is added as a QChar because a plain C string would end at it. A system call would
    // also stop there and open the existing a.wav, so the path has to be refused before that.
    QTest::newRow("nul byte") << QStringLiteral("c:\\tamildir\\a.wav") + QChar(0) + "x"
                              << "";
    QTest::newRow("symlink to a file outside") << "c:\\tamildir\\link.wav"
                                               << "";
    QTest::newRow("symlink to a folder outside") << "c:\\tamildir\\away\\secret.wav"
                                                 << "";
    // A name of 100,004 characters is far beyond what file systems take; it must end as an
    // ordinary refusal.
    QTest::newRow("very long") << "c:\\tamildir\\" + QString(100000, 'a') + ".wav"
                               << "";
}

void MediaCommandTest::resolvesInsideTheFolder()
{
    QFETCH(QString, contentPath);
    QFETCH(QString, file);
    const Content::Resolved resolved = Content::resolve(contentPath);
    if (file.isEmpty()) {
        QVERIFY2(!resolved.ok(), qPrintable(resolved.filePath));
    } else {
        QVERIFY2(resolved.ok(), qPrintable(resolved.error));
        // Compares canonical paths, since the temporary folder may itself be reached through a
        // link. For mixed.wav the expected path ends in Mixed.WAV.
        QCOMPARE(resolved.filePath,
                 QFileInfo(QDir(folder.path()).filePath(file)).canonicalFilePath());
    }
}

void MediaCommandTest::teachersFolderComesFirst_data()
{
    QTest::addColumn<QString>("contentPath");
    QTest::addColumn<QString>("file"); // "mine/…" for the teacher's folder; empty when refused
    QTest::addColumn<bool>("fromTeacher");

    QTest::newRow("replaced") << "c:\\tamildir\\a.wav"
                              << "mine/A.wav" << true;
    QTest::newRow("replaced, other case") << "c:\\tamildir\\MIXED.wav"
                                          << "mine/mixed.wav" << true;
    QTest::newRow("only the teacher's") << "c:\\tamildir\\extra.wav"
                                        << "mine/extra.wav" << true;
    QTest::newRow("not replaced") << "c:\\tamildir\\sub\\b.wav"
                                  << "sub/b.wav" << false;
    // Refused, yet marked as the teacher's: once the teacher's folder has an entry of that name,
    // the search ends there and does not go on to the installed folder.
    QTest::newRow("teacher's link outside") << "c:\\tamildir\\link.wav"
                                            << "" << true;
    // A link into the installed folder leaves the teacher's folder all the same.
    QTest::newRow("teacher's link to the installed folder") << "c:\\tamildir\\b.wav"
                                                            << "" << true;
    QTest::newRow("teacher's folder link outside") << "c:\\tamildir\\sub\\away\\secret.wav"
                                                   << "" << true;
    // Refused for its form before either folder is consulted, hence not marked as the teacher's,
    // unlike the refused links above.
    QTest::newRow("parent") << "c:\\tamildir\\..\\a.wav"
                            << "" << false;
    QTest::newRow("missing in both") << "c:\\tamildir\\none.wav"
                                     << "" << false;
}

void MediaCommandTest::teachersFolderComesFirst()
{
    QFETCH(QString, contentPath);
    QFETCH(QString, file);
    QFETCH(bool, fromTeacher);
    Content::setTeacherRootForTesting(teachers.path());
    const Content::Resolved resolved = Content::resolve(contentPath);
    // Emptied before the first check, because a failing check returns at once and would leave the
    // override to the tests that follow.
    Content::setTeacherRootForTesting({});
    // Checked ahead of the early return, so that refused rows have their origin compared too.
    QCOMPARE(resolved.fromTeacher, fromTeacher);
    if (file.isEmpty()) {
        QVERIFY2(!resolved.ok(), qPrintable(resolved.filePath));
        return;
    }
    QVERIFY2(resolved.ok(), qPrintable(resolved.error));
    // Dropping the five characters of "mine/" turns "mine/A.wav" into A.wav in the teacher's
    // folder; other rows are taken relative to the installed one.
    const QString expected = file.startsWith(QLatin1String("mine/"))
                                 ? QDir(teachers.path()).filePath(file.mid(5))
                                 : QDir(folder.path()).filePath(file);
    QCOMPARE(resolved.filePath, QFileInfo(expected).canonicalFilePath());
}

void MediaCommandTest::teachersFolderDefaultsToTheUsersDataFolder()
{
    // In test mode Qt ignores XDG_DATA_HOME, so the mode has to be off for the variable set below
    // to count.
    QStandardPaths::setTestModeEnabled(false);
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    // Asked before the folder is made, so the default is named whether or not it exists.
    QCOMPARE(Content::teacherRoot(), data.filePath(QStringLiteral("miradole/content")));
    QVERIFY(QDir(data.path()).mkpath(QStringLiteral("miradole/content")));
    QFile mine(data.filePath(QStringLiteral("miradole/content/a.wav")));
    QVERIFY(mine.open(QIODevice::WriteOnly));
    // The installed folder has an a.wav as well, so this path shows that the default teacher's
    // folder is searched first without any override.
    QCOMPARE(Content::resolve(QStringLiteral("c:\\tamildir\\a.wav")).filePath,
             QFileInfo(mine).canonicalFilePath());

    // A path that is not UTF-8 names no folder the course can find: it is passed
    // over for the home's, which holds no teacher's file here, and that is said once.
    const QByteArray home = qgetenv("HOME");
    // The file made above lies directly under this folder in miradole/content, not under
    // .local/share where a home keeps its data, so the fallback does not find it.
    qputenv("HOME", QFile::encodeName(data.path()));
    // The byte e9 at the end of a string is an unfinished sequence in UTF-8. It is appended after
    // encodeName so that it reaches the environment unchanged.
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()) + "/caf\xe9");
    StderrCapture capture;
    for (int click = 0; click < 3; ++click) {
        const Content::Resolved file = Content::resolve(QStringLiteral("c:\\tamildir\\a.wav"));
        QVERIFY(!file.fromTeacher);
    }
    const QStringList lines = capture.finish();
    // Three lookups, one line: the warning is not repeated at each click.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(QLatin1String("$XDG_DATA_HOME is not valid UTF-8")),
             qPrintable(lines[0]));

    qunsetenv("XDG_DATA_HOME");
    // Put back before test mode returns, since Qt builds the test folder's path from the home
    // folder.
    qputenv("HOME", home);
    // Tests in test mode get a folder of their own, never a real teacher's.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(Content::teacherRoot().contains(QLatin1String(".qttest")));
}

// Runs with a core application and no GUI, so these tests need no display.
QTEST_GUILESS_MAIN(MediaCommandTest)
#include "tst_mediacommand.moc"
