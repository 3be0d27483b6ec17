// The course as a learner gets it: laid out by `cmake --install`, and as the Debian
// package that CPack makes. Each must hold the program, the whole content folder, the
// desktop entry, the metainfo and the icons at the places the desktop looks for them,
// and the program must start from there and find its content with no setting.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {

const QString buildDir = QStringLiteral(MIRADOLE_BUILD_DIR);
const QString appId = QStringLiteral(MIRADOLE_APP_ID);
const QString recorderId = QStringLiteral(MIRADOLE_RECORDER_ID);
const QString version = QStringLiteral(MIRADOLE_VERSION);
const QString pictureFailure = QStringLiteral("miradole: picture");

// Runs a tool to its end and gives what it printed; on failure, nothing, and the
// tool's own words as a warning.
std::optional<QByteArray> run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s %s failed:\n%s", qPrintable(program), qPrintable(arguments.join(u' ')),
                 process.readAllStandardError().constData());
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qWarning("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

// Every file under a folder, by its path inside it.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// How the program starts from an install: headless, from a folder of its own, with
// nothing that tells it where its content is.
struct Run
{
    bool stillRunning;
    QString errors;
};

Run startAndStop(const QString &program)
{
    QTemporaryDir elsewhere;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(elsewhere.path());
    process.start(program, {});
    if (!process.waitForStarted())
        return {false, process.errorString()};
    // The title window waits for the learner; a program that failed would be gone by now.
    const bool ended = process.waitForFinished(2000);
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
    return {!ended, QString::fromLocal8Bit(process.readAllStandardError())};
}

} // namespace

class InstalledTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void packageDependsOnWhatTheProgramNeeds();
    void installedProgramStartsAndFindsItsContent_data();
    void installedProgramStartsAndFindsItsContent();
    void missingPictureIsReported();

private:
    QTemporaryDir installed;
    QTemporaryDir packageDir;
    QTemporaryDir unpacked;
    QString package;
};

void InstalledTest::initTestCase()
{
    QVERIFY(installed.isValid() && packageDir.isValid() && unpacked.isValid());
    QVERIFY(run(QStringLiteral(CMAKE_COMMAND), {QStringLiteral("--install"), buildDir,
                                                QStringLiteral("--prefix"), installed.path()}));
    QVERIFY(run(QStringLiteral(CPACK_COMMAND),
                {QStringLiteral("--config"), buildDir + QStringLiteral("/CPackConfig.cmake"),
                 QStringLiteral("-B"), packageDir.path()}));
    const QStringList debs = QDir(packageDir.path()).entryList({QStringLiteral("*.deb")});
    QCOMPARE(debs.size(), 1);
    package = QDir(packageDir.path()).filePath(debs.first());
    QVERIFY(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), package, unpacked.path()}));
}

void InstalledTest::layout_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::newRow("cmake --install") << installed.path();
    QTest::newRow("the Debian package") << unpacked.filePath(QStringLiteral("usr"));
}

void InstalledTest::layout()
{
    QFETCH(QString, prefix);
    const QDir root(prefix);

    // The whole content folder, file for file as the build made it.
    const QString built = buildDir + QStringLiteral("/share/miradole/content");
    const QString content = root.filePath(QStringLiteral("share/miradole/content"));
    const QStringList files = filesUnder(built);
    QVERIFY(files.contains(QStringLiteral("tamil.ico")));
    QCOMPARE(filesUnder(content), files);
    for (const QString &file : files)
        QCOMPARE(QFileInfo(content + u'/' + file).size(), QFileInfo(built + u'/' + file).size());

    // The course and the teachers' recorder, each with a desktop entry that starts it
    // and shows the course's icon installed here, and a metainfo that names the entry.
    for (const auto &[name, id] :
         {std::pair{"miradole", appId}, {"miradole-recorder", recorderId}}) {
        const QFileInfo program(root.filePath(QStringLiteral("bin/") + QLatin1String(name)));
        QVERIFY2(program.isFile() && program.isExecutable(), name);
        const QStringList entry =
            readText(root.filePath(QStringLiteral("share/applications/%1.desktop").arg(id)))
                .split(u'\n');
        QVERIFY2(entry.contains(QStringLiteral("Exec=") + program.fileName()), name);
        QVERIFY2(entry.contains(QStringLiteral("Icon=") + appId), name);
        const QString metainfo =
            readText(root.filePath(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(id)));
        QVERIFY2(metainfo.contains(QStringLiteral("<id>%1</id>").arg(id)), name);
        QVERIFY2(
            metainfo.contains(
                QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(id)),
            name);
        QVERIFY2(metainfo.contains(QStringLiteral("<release version=\"%1\"").arg(version)), name);
    }
    for (int size : {16, 32, 48, 64, 128, 256}) {
        QImageReader icon(root.filePath(
            QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(appId)));
        QCOMPARE(icon.format(), QByteArray("png"));
        QCOMPARE(icon.size(), QSize(size, size));
    }
}

void InstalledTest::packageDependsOnWhatTheProgramNeeds()
{
    const QString fields = QString::fromUtf8(
        run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), package, QStringLiteral("Package"),
                                         QStringLiteral("Version"), QStringLiteral("Depends")})
            .value_or(QByteArray()));
    QVERIFY2(fields.contains(QStringLiteral("Package: miradole\n")), qPrintable(fields));
    QVERIFY2(fields.contains(QStringLiteral("Version: %1\n").arg(version)), qPrintable(fields));

    const QString depends = fields.section(QStringLiteral("Depends: "), 1).trimmed();
    QStringList packages;
    for (const QString &dependency : depends.split(u','))
        packages << dependency.trimmed().section(u' ', 0, 0);
    // The libraries the program is linked with, found by dpkg-shlibdeps, and the
    // Tamil face, which no library names.
    for (const char *needed : {"libqt6widgets6", "libqt6gui6", "libqt6core6", "libqt6multimedia6",
                               "libsndfile1", "libc6", "fonts-noto-core"})
        QVERIFY2(packages.contains(QLatin1String(needed)), qPrintable(needed + (": " + depends)));
}

void InstalledTest::installedProgramStartsAndFindsItsContent_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("prefix");
    // The recorder carries its list of recordings inside it: it needs no source tree.
    for (const char *program : {"miradole", "miradole-recorder"}) {
        QTest::addRow("%s, cmake --install", program) << program << installed.path();
        QTest::addRow("%s, the Debian package", program)
            << program << unpacked.filePath(QStringLiteral("usr"));
    }
}

void InstalledTest::installedProgramStartsAndFindsItsContent()
{
    QFETCH(QString, program);
    QFETCH(QString, prefix);
    const Run run = startAndStop(prefix + QStringLiteral("/bin/") + program);
    QVERIFY2(run.stillRunning, qPrintable(run.errors));
    QVERIFY2(!run.errors.contains(pictureFailure), qPrintable(run.errors));
}

void InstalledTest::missingPictureIsReported()
{
    // The other side of the check above: without its icon the program says which
    // file it cannot show (and waits for the learner to read the message).
    const QString icon = installed.filePath(QStringLiteral("share/miradole/content/tamil.ico"));
    QVERIFY(QFile::rename(icon, icon + QStringLiteral(".away")));
    const Run run = startAndStop(installed.filePath(QStringLiteral("bin/miradole")));
    QFile::rename(icon + QStringLiteral(".away"), icon);
    QVERIFY2(run.errors.contains(pictureFailure + QStringLiteral(" c:\\tamildir\\tamil.ico")),
             qPrintable(run.errors));
}

QTEST_GUILESS_MAIN(InstalledTest)
#include "tst_installed.moc"
