// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The ./course script's set-up, run on a copy of it with stand-ins for the system's
// tools (id, dpkg-query, sudo, apt-get, cmake, ctest and the program), which log
// how they were called: what it installs, and how, as root, through sudo and with
// neither; and that "start" needs a display and builds what is installed, without the
// tests. And, from the real package lists, that "start" brings no test tool and no
// sound server onto a learner's machine, not even as a dependency.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString script = QStringLiteral(MIRADOLE_COURSE_SCRIPT);

// A stand-in logs its name and arguments, one call a line, and ends well.
const char *const logger = "#!/bin/sh\necho \"$(basename \"$0\") $*\" >> \"$STUB_LOG\"\n";

// sudo as it is for a user who may use it without a password (its options are
// passed over), and for one it refuses.
enum class Sudo { None, Allowed, Refused };
const char *const allowingSudo = "#!/bin/sh\necho \"sudo $*\" >> \"$STUB_LOG\"\n"
                                 "while [ \"${1#-}\" != \"$1\" ]; do shift; done\nexec \"$@\"\n";
const char *const refusingSudo =
    "#!/bin/sh\necho \"sudo $*\" >> \"$STUB_LOG\"\n"
    "echo \"Sorry, user $STUB_UID may not run sudo on this host.\" >&2\nexit 1\n";

const char *const stubs[][2] = {
    {"id", "#!/bin/sh\necho \"$STUB_UID\"\n"},
    // Every package is installed except those in $STUB_MISSING.
    {"dpkg-query", "#!/bin/sh\nfor p in $STUB_MISSING; do [ \"$p\" = \"$3\" ] && exit 1; done\n"
                   "echo 'install ok installed'\n"},
    {"apt-get", logger},
    {"cmake", logger},
    {"ctest", logger},
};

struct Course
{
    int status;
    QString output;
    // In the order they were made, with the sandbox's path written as <here>.
    QStringList calls;
};

class Sandbox
{
public:
    explicit Sandbox(Sudo sudo)
    {
        const QDir bin(folder.filePath(QStringLiteral("bin")));
        QDir().mkpath(bin.path());
        QDir().mkpath(folder.filePath(QStringLiteral("course/build/bin")));
        QFile::copy(script, coursePath());
        for (const auto &[name, text] : stubs)
            write(bin.filePath(QLatin1String(name)), text);
        if (sudo != Sudo::None)
            write(bin.filePath(QStringLiteral("sudo")),
                  sudo == Sudo::Allowed ? allowingSudo : refusingSudo);
        write(folder.filePath(QStringLiteral("course/build/bin/miradole")), logger);
        // The few real tools the script needs, and nothing else of the system's.
        for (const char *tool : {"bash", "env", "dirname", "grep", "basename", "true"})
            QFile::link(QStandardPaths::findExecutable(QLatin1String(tool)),
                        bin.filePath(QLatin1String(tool)));
    }

    QString coursePath() const { return folder.filePath(QStringLiteral("course/course")); }

    Course run(const QString &command, const QString &uid, const QString &missing,
               const QString &display)
    {
        // Starts empty instead of as a copy of the system's, so a DISPLAY or WAYLAND_DISPLAY of
        // the desktop running the tests cannot reach the script.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), folder.filePath(QStringLiteral("bin")));
        environment.insert(QStringLiteral("STUB_LOG"), folder.filePath(QStringLiteral("log")));
        environment.insert(QStringLiteral("STUB_UID"), uid);
        environment.insert(QStringLiteral("STUB_MISSING"), missing);
        // Without a display the variable is left unset, not set to an empty text.
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        QProcess process;
        process.setProcessEnvironment(environment);
        // Messages on standard error arrive in the same output, so a row need not say which stream
        // its line comes from.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(folder.filePath(QStringLiteral("bin/bash")), {coursePath(), command});
        process.waitForFinished(30'000);
        QFile log(folder.filePath(QStringLiteral("log")));
        // With no call logged there is no log file, and the list of calls comes out empty.
        QString calls =
            log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
        // The folder's name differs from run to run. "<here>/build" stands for the build folder
        // beside the script's copy.
        calls.replace(folder.filePath(QStringLiteral("course")), QStringLiteral("<here>"));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                calls.split(u'\n', Qt::SkipEmptyParts)};
    }

private:
    static void write(const QString &path, const char *text)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }

    // Deleted together with the Sandbox; run() therefore returns copies of the output and the log.
    QTemporaryDir folder;
};

const QStringList install = {
    QStringLiteral("apt-get update -q"),
    QStringLiteral("apt-get install -y -q --no-install-recommends espeak-ng lintian")};
// "start" has no use for lintian.
const QStringList installForStart = {
    QStringLiteral("apt-get update -q"),
    QStringLiteral("apt-get install -y -q --no-install-recommends espeak-ng")};
const QStringList start = {QStringLiteral("cmake --preset start"),
                           QStringLiteral("cmake --build --preset start"),
                           QStringLiteral("miradole ")};
const QStringList test = {
    QStringLiteral("cmake --preset default"),
    QStringLiteral("cmake --build --preset default"),
    QStringLiteral("ctest --test-dir <here>/build --output-on-failure"),
    QStringLiteral("cmake --preset sanitize"),
    QStringLiteral("cmake --build --preset sanitize"),
    QStringLiteral("ctest --test-dir <here>/build-sanitize --output-on-failure")};

// What the script prints as the packages of one of its commands.
QStringList packagesOf(const QString &command)
{
    QProcess process;
    process.start(QStringLiteral("bash"), {script, QStringLiteral("packages"), command});
    process.waitForFinished(30'000);
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Every package that installing these would bring: the packages, what they depend
// on, and so on, through every alternative, whatever is installed already.
QStringList closureOf(const QStringList &packages)
{
    QProcess process;
    process.start(QStringLiteral("apt-cache"),
                  QStringList{QStringLiteral("depends"), QStringLiteral("--recurse"),
                              QStringLiteral("--no-recommends"), QStringLiteral("--no-suggests"),
                              QStringLiteral("--no-conflicts"), QStringLiteral("--no-breaks"),
                              QStringLiteral("--no-replaces"), QStringLiteral("--no-enhances")} +
                      packages);
    if (!process.waitForFinished(60'000) || process.exitCode() != 0)
        qWarning("apt-cache: %s", process.readAllStandardError().constData());
    QStringList closure;
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
        if (!line.isEmpty() && !line.startsWith(u' '))
            closure << line;
    return closure;
}

} // namespace

Q_DECLARE_METATYPE(Sudo)

class CourseTest : public QObject
{
    Q_OBJECT

private slots:
    void setUp_data();
    void setUp();
    void startBringsNoTestToolNorSoundServer();
};

void CourseTest::setUp_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("uid");
    QTest::addColumn<Sudo>("sudo");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("says"); // a line of what the script prints

    const QString none, some = QStringLiteral("lintian espeak-ng"), x = QStringLiteral(":0");
    const QString installing = QStringLiteral("Installing: espeak-ng lintian");
    QTest::newRow("test, all there")
        << "test"
        << "1000" << Sudo::None << none << none << 0 << test << QString();
    QTest::newRow("test as root") << "test"
                                  << "0" << Sudo::None << some << none << 0 << install + test
                                  << installing;
    QTest::newRow("test with sudo")
        << "test"
        << "1000" << Sudo::Allowed << some << none << 0
        << QStringList{"sudo -n true", "sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q",
                       install[0],
                       "sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "
                       "--no-install-recommends espeak-ng lintian",
                       install[1]} +
               test
        << installing;
    QTest::newRow("test, neither root nor sudo")
        << "test"
        << "1000" << Sudo::None << some << none << 1 << QStringList()
        << "  apt-get install --no-install-recommends espeak-ng lintian";
    // With no terminal to ask for a password on, sudo is asked only whether it needs none.
    QTest::newRow("test, sudo refuses")
        << "test"
        << "1000" << Sudo::Refused << some << none << 1 << QStringList{"sudo -n true"}
        << "  apt-get install --no-install-recommends espeak-ng lintian";
    QTest::newRow("start") << "start"
                           << "1000" << Sudo::None << none << x << 0 << start << QString();
    QTest::newRow("start as root") << "start"
                                   << "0" << Sudo::None << some << x << 0 << installForStart + start
                                   << QStringLiteral("Installing: espeak-ng");
    QTest::newRow("start, no display")
        << "start"
        << "0" << Sudo::None << some << none << 1 << QStringList()
        << "No display was found (DISPLAY and WAYLAND_DISPLAY are not set): start the course in "
           "a desktop session; to run the tests headless, use <here>/course test";
}

void CourseTest::setUp()
{
    QFETCH(QString, command);
    QFETCH(QString, uid);
    QFETCH(Sudo, sudo);
    QFETCH(QString, missing);
    QFETCH(QString, display);
    QFETCH(int, status);
    QFETCH(QStringList, calls);
    QFETCH(QString, says);

    Sandbox sandbox(sudo);
    Course course = sandbox.run(command, uid, missing, display);
    course.output.replace(QFileInfo(sandbox.coursePath()).path(), QStringLiteral("<here>"));
    QCOMPARE(course.calls, calls);
    QCOMPARE(course.status, status);
    const QStringList lines = course.output.split(u'\n');
    if (!says.isEmpty())
        QVERIFY2(lines.contains(says), qPrintable(course.output));
    // Nothing is announced that does not happen.
    QCOMPARE(course.output.contains(QLatin1String("Installing")),
             calls.contains(install.last()) || calls.contains(installForStart.last()));
}

void CourseTest::startBringsNoTestToolNorSoundServer()
{
    const QStringList start = packagesOf(QStringLiteral("start"));
    const QStringList test = packagesOf(QStringLiteral("test"));
    // The resampler's headers are needed to build the course.
    QVERIFY2(start.contains(QStringLiteral("libsoxr-dev")), qPrintable(start.join(u' ')));
    for (const QString &package : start)
        QVERIFY2(test.contains(package), qPrintable(package));

    // A sound server of its own would fight the desktop's PipeWire for the learner's
    // sound; the rest are tools only the tests use (a window manager, for one, adds a
    // session to the login screen). "test" installs them.
    const QStringList testTools = {
        QStringLiteral("pulseaudio"), QStringLiteral("xvfb"),
        QStringLiteral("openbox"),    QStringLiteral("xclip"),
        QStringLiteral("clang"),      QStringLiteral("lintian"),
        QStringLiteral("appstream"),  QStringLiteral("desktop-file-utils")};
    for (const QString &tool : testTools)
        QVERIFY2(test.contains(tool), qPrintable(tool));
    const QStringList forbidden =
        testTools + QStringList{QStringLiteral("pulseaudio*"), QStringLiteral("pipewire*"),
                                QStringLiteral("wireplumber"), QStringLiteral("openbox*"),
                                QStringLiteral("xserver-*"),   QStringLiteral("clang*"),
                                QStringLiteral("libclang*")};
    const QStringList closure = closureOf(start);
    QVERIFY2(closure.contains(QStringLiteral("qt6-base-dev")), qPrintable(closure.join(u' ')));
    for (const QString &pattern : forbidden) {
        const QRegularExpression glob(QRegularExpression::wildcardToRegularExpression(pattern));
        QVERIFY2(closure.filter(glob).isEmpty(), qPrintable(closure.filter(glob).join(u' ')));
    }
}

// A QCoreApplication is enough for running processes, so this test needs no display itself.
QTEST_GUILESS_MAIN(CourseTest)
#include "tst_course.moc"
