// The program as started from a terminal: --help, -h and --version are answered and
// anything unknown is refused before the toolkit starts, so all of it works with no
// display; a start with no display at all ends with one plain line of advice.
#include <QProcess>
#include <QTest>

namespace {

const QString program = QStringLiteral(MIRADOLE_PROGRAM);

struct Ending
{
    bool ended;
    int status;
    QString out;
    QString err;
};

// Runs the program with no display and no platform chosen, as from a text console
// or over ssh, and stops it if it is still running after a while.
Ending runWithoutDisplay(const QStringList &arguments)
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
    void toolkitOptionsReachTheToolkit();
};

void CommandLineTest::answeredWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // how the output begins
    QTest::addColumn<QString>("err"); // a part of the one line of errors

    const QString usage = QStringLiteral("Usage: miradole [-h | --help | --version]\n");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QString();
    QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << QString();
    QTest::newRow("--help after a toolkit option")
        << QStringList{"-style", "fusion", "--help"} << 0 << usage << QString();
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << QStringLiteral("miradole " MIRADOLE_VERSION "\n") << QString();
    QTest::newRow("unknown option")
        << QStringList{"--bogus"} << 2 << QString() << QStringLiteral("unknown option '--bogus'");
    QTest::newRow("unknown before --help")
        << QStringList{"-x", "--help"} << 2 << QString() << QStringLiteral("unknown option '-x'");
    QTest::newRow("argument") << QStringList{"story.txt"} << 2 << QString()
                              << QStringLiteral("unexpected argument 'story.txt'");
    QTest::newRow("toolkit option without its value")
        << QStringList{"-platform"} << 2 << QString()
        << QStringLiteral("missing value for '-platform'");
    QTest::newRow("no display") << QStringList() << 1 << QString()
                                << QStringLiteral("no display was found");
    QTest::newRow("no display, a style chosen")
        << QStringList{"-style", "fusion"} << 1 << QString()
        << QStringLiteral("to run the tests headless, use ./course test");
}

void CommandLineTest::answeredWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Ending ending = runWithoutDisplay(arguments);
    QVERIFY2(ending.ended, "the program did not end by itself");
    QCOMPARE(ending.status, status);
    QVERIFY2(ending.out.startsWith(out) && (ending.out.isEmpty() == out.isEmpty()),
             qPrintable(ending.out));
    if (err.isEmpty()) {
        QCOMPARE(ending.err, QString());
    } else {
        // One line that says what is wrong, and nothing of the toolkit's own.
        QVERIFY2(ending.err.startsWith(QLatin1String("miradole: ")) &&
                     ending.err.count(u'\n') == 1 && ending.err.endsWith(u'\n') &&
                     ending.err.contains(err),
                 qPrintable(ending.err));
    }
}

void CommandLineTest::toolkitOptionsReachTheToolkit()
{
    // A platform chosen on the command line needs no display, and the toolkit takes
    // the option: the title window opens and waits for the learner.
    const Ending ending = runWithoutDisplay(
        {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-reverse")});
    QVERIFY2(!ending.ended, qPrintable(ending.err));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
