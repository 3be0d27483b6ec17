// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The programs as started from a terminal: --help, -h and --version are answered and
// anything unknown is refused before the toolkit starts, so all of it works with no
// display; a start with no display at all ends with one plain line of advice. The
// course and the recorder answer alike, each under its own name.
#include <QProcess>
#include <QTest>

namespace {

struct Program
{
    QString name;
    QString path;
};

const Program programs[] = {
    {QStringLiteral("miradole"), QStringLiteral(MIRADOLE_PROGRAM)},
    {QStringLiteral("miradole-recorder"), QStringLiteral(MIRADOLE_RECORDER_PROGRAM)}};

struct Ending
{
    bool ended;
    int status;
    QString out;
    QString err;
};

// Runs the program with no display and no platform chosen, as from a text console
// or over ssh, and stops it if it is still running after a while.
Ending runWithoutDisplay(const QString &program, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const bool ended = process.waitForFinished(3000);
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    return {ended, process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void answeredWithoutDisplay_data();
    void answeredWithoutDisplay();
    void toolkitOptionsReachTheToolkit_data();
    void toolkitOptionsReachTheToolkit();
};

void CommandLineTest::answeredWithoutDisplay_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // how the output begins
    QTest::addColumn<QString>("err"); // a part of the one line of errors

    for (const Program &program : programs) {
        const QString &name = program.name;
        const auto row = [&](const char *caseName) -> QTestData & {
            return QTest::addRow("%s %s", qPrintable(name), caseName) << program.path << name;
        };
        const QString usage = QStringLiteral("Usage: %1 [-h | --help | --version]\n").arg(name);
        row("--help") << QStringList{"--help"} << 0 << usage << QString();
        row("-h") << QStringList{"-h"} << 0 << usage << QString();
        row("--help after a toolkit option")
            << QStringList{"-style", "fusion", "--help"} << 0 << usage << QString();
        row("--version") << QStringList{"--version"} << 0
                         << name + QStringLiteral(" " MIRADOLE_VERSION "\n") << QString();
        row("unknown option") << QStringList{"--bogus"} << 2 << QString()
                              << QStringLiteral("unknown option '--bogus'");
        row("unknown before --help") << QStringList{"-x", "--help"} << 2 << QString()
                                     << QStringLiteral("unknown option '-x'");
        row("argument") << QStringList{"story.txt"} << 2 << QString()
                        << QStringLiteral("unexpected argument 'story.txt'");
        row("toolkit option without its value") << QStringList{"-platform"} << 2 << QString()
                                                << QStringLiteral("missing value for '-platform'");
        row("no display") << QStringList() << 1 << QString()
                          << QStringLiteral("no display was found");
        row("no display, a style chosen")
            << QStringList{"-style", "fusion"} << 1 << QString()
            << QStringLiteral("to run the tests headless, use ./course test");
    }
}

void CommandLineTest::answeredWithoutDisplay()
{
    QFETCH(QString, program);
    QFETCH(QString, name);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Ending ending = runWithoutDisplay(program, arguments);
    QVERIFY2(ending.ended, "the program did not end by itself");
    QCOMPARE(ending.status, status);
    QVERIFY2(ending.out.startsWith(out) && (ending.out.isEmpty() == out.isEmpty()),
             qPrintable(ending.out));
    if (err.isEmpty()) {
        QCOMPARE(ending.err, QString());
    } else {
        // One line that says what is wrong, and nothing of the toolkit's own.
        QVERIFY2(ending.err.startsWith(name + QLatin1String(": ")) &&
                     ending.err.count(u'\n') == 1 && ending.err.endsWith(u'\n') &&
                     ending.err.contains(err),
                 qPrintable(ending.err));
    }
}

void CommandLineTest::toolkitOptionsReachTheToolkit_data()
{
    QTest::addColumn<QString>("program");
    for (const auto &[name, path] : programs)
        QTest::newRow(qPrintable(name)) << path;
}

void CommandLineTest::toolkitOptionsReachTheToolkit()
{
    // A platform chosen on the command line needs no display, and the toolkit takes
    // the option: the program's window opens and waits for its user.
    QFETCH(QString, program);
    const Ending ending =
        runWithoutDisplay(program, {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                    QStringLiteral("-reverse")});
    QVERIFY2(!ending.ended, qPrintable(ending.err));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
