// The media command interpreter: what it takes for a Play command, and which
// paths it resolves inside the content folder.
#include "shell/content.h"
#include "shell/mediacommand.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class MediaCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void parsesCommands_data();
    void parsesCommands();
    void resolvesInsideTheFolder_data();
    void resolvesInsideTheFolder();

private:
    QTemporaryDir outside;
    QTemporaryDir folder;
};

void MediaCommandTest::initTestCase()
{
    QDir dir(folder.path());
    QVERIFY(dir.mkdir(QStringLiteral("sub")));
    for (const char *name : {"a.wav", "Mixed.WAV", "sub/b.wav"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QFile secret(QDir(outside.path()).filePath(QStringLiteral("secret.wav")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    QVERIFY(QFile::link(secret.fileName(), dir.filePath(QStringLiteral("link.wav"))));
    QVERIFY(QFile::link(outside.path(), dir.filePath(QStringLiteral("away"))));
    Content::setRootForTesting(folder.path());
}

void MediaCommandTest::cleanupTestCase()
{
    Content::setRootForTesting({});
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
    QTest::newRow("verb glued to path") << "Playc:\\tamildir\\a.wav"
                                        << "";
}

void MediaCommandTest::parsesCommands()
{
    QFETCH(QString, command);
    QFETCH(QString, path);
    const MediaCommand::Parsed parsed = MediaCommand::parse(command);
    QCOMPARE(parsed.ok(), !path.isEmpty());
    QCOMPARE(parsed.path, path);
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
    QTest::newRow("parent inside") << "c:\\tamildir\\sub\\..\\a.wav"
                                   << "";
    QTest::newRow("dot") << "c:\\tamildir\\.\\a.wav"
                         << "";
    QTest::newRow("other drive") << "d:\\tamildir\\a.wav"
                                 << "";
    QTest::newRow("other folder") << "c:\\windows\\a.wav"
                                  << "";
    QTest::newRow("folder prefix only") << "c:\\tamildirx\\a.wav"
                                        << "";
    QTest::newRow("no folder") << "a.wav"
                               << "";
    QTest::newRow("absolute unix path") << "/etc/passwd"
                                        << "";
    QTest::newRow("slash escape") << "c:\\tamildir\\../a.wav"
                                  << "";
    QTest::newRow("drive inside") << "c:\\tamildir\\c:\\a.wav"
                                  << "";
    QTest::newRow("empty part") << "c:\\tamildir\\\\a.wav"
                                << "";
    QTest::newRow("the folder itself") << "c:\\tamildir\\"
                                       << "";
    QTest::newRow("nul byte") << QStringLiteral("c:\\tamildir\\a.wav") + QChar(0) + "x"
                              << "";
    QTest::newRow("symlink to a file outside") << "c:\\tamildir\\link.wav"
                                               << "";
    QTest::newRow("symlink to a folder outside") << "c:\\tamildir\\away\\secret.wav"
                                                 << "";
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
        QCOMPARE(resolved.filePath,
                 QFileInfo(QDir(folder.path()).filePath(file)).canonicalFilePath());
    }
}

QTEST_GUILESS_MAIN(MediaCommandTest)
#include "tst_mediacommand.moc"
