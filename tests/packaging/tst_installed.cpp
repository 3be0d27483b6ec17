// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The course as a learner gets it: laid out by `cmake --install`, and as the two Debian
// packages that CPack makes, the programs and their content. Each must hold the
// programs, stripped, the whole content folder, the desktop entries, the metainfo and
// the icons at the places the desktop looks for them; each entry must start its
// program at once, and the program must start from there and find its content with no
// setting.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <optional>

namespace {

const QString buildDir = QStringLiteral(MIRADOLE_BUILD_DIR);
const QString appId = QStringLiteral(MIRADOLE_APP_ID);
const QString recorderId = QStringLiteral(MIRADOLE_RECORDER_ID);
const QString version = QStringLiteral(MIRADOLE_VERSION);
const QString sourceDir = QStringLiteral(MIRADOLE_SOURCE_DIR);
const QString homepage = QStringLiteral(MIRADOLE_HOMEPAGE);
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
    void contentIsAPackageOfItsOwnForEveryArchitecture();
    void metainfoShowsTheScreenshotsOfTheRepository();
    void installedProgramStartsAndFindsItsContent_data();
    void installedProgramStartsAndFindsItsContent();
    void missingPictureIsReported();

private:
    QTemporaryDir installed;
    QTemporaryDir packageDir;
    QTemporaryDir unpacked;
    QString package;
    QString dataPackage;
};

void InstalledTest::initTestCase()
{
    QVERIFY(installed.isValid() && packageDir.isValid() && unpacked.isValid());
    QVERIFY(run(QStringLiteral(CMAKE_COMMAND), {QStringLiteral("--install"), buildDir,
                                                QStringLiteral("--prefix"), installed.path()}));
    QVERIFY(run(QStringLiteral(CPACK_COMMAND),
                {QStringLiteral("--config"), buildDir + QStringLiteral("/CPackConfig.cmake"),
                 QStringLiteral("-B"), packageDir.path()}));
    const QDir debs(packageDir.path());
    QCOMPARE(debs.entryList({QStringLiteral("*.deb")}),
             QStringList({QStringLiteral("miradole-data_%1_all.deb").arg(version),
                          QStringLiteral("miradole_%1_amd64.deb").arg(version)}));
    package = debs.filePath(QStringLiteral("miradole_%1_amd64.deb").arg(version));
    dataPackage = debs.filePath(QStringLiteral("miradole-data_%1_all.deb").arg(version));
    // Unpacked together, as apt installs the one with the other.
    for (const QString &deb : {package, dataPackage})
        QVERIFY(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, unpacked.path()}));
}

void InstalledTest::layout_data()
{
    QTest::addColumn<QString>("prefix");
    // Where the desktop entries' Exec= finds the programs: on every PATH under /usr,
    // by the full path elsewhere, where the session's PATH may not hold it yet.
    QTest::addColumn<QString>("execFolder");
    QTest::newRow("cmake --install")
        << installed.path() << installed.filePath(QStringLiteral("bin/"));
    QTest::newRow("the Debian package") << unpacked.filePath(QStringLiteral("usr")) << QString();
}

void InstalledTest::layout()
{
    QFETCH(QString, prefix);
    QFETCH(QString, execFolder);
    const QDir root(prefix);

    // The whole content folder, file for file as the build made it.
    const QString built = buildDir + QStringLiteral("/share/miradole/content");
    const QString content = root.filePath(QStringLiteral("share/miradole/content"));
    const QStringList files = filesUnder(built);
    QVERIFY(files.contains(QStringLiteral("tamil.ico")));
    QVERIFY(files.contains(QStringLiteral("readme.htm")));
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
        QVERIFY2(entry.contains(QStringLiteral("Exec=") + execFolder + program.fileName()),
                 qPrintable(entry.filter(QStringLiteral("Exec=")).join(u' ')));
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
    // What a Debian user looks for: a manual page for every program, and the licence,
    // the changelog and the readme that Help names in the documentation folder.
    for (const QString &name : QDir(root.filePath(QStringLiteral("bin"))).entryList(QDir::Files))
        QVERIFY2(
            QFileInfo::exists(root.filePath(QStringLiteral("share/man/man1/%1.1.gz").arg(name))),
            qPrintable(name));
    const QDir doc(root.filePath(QStringLiteral("share/doc/miradole")));
    QVERIFY(QFileInfo::exists(doc.filePath(QStringLiteral("changelog.gz"))));
    const QString copyright = readText(doc.filePath(QStringLiteral("copyright")));
    QVERIFY(copyright.startsWith(QLatin1String(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    QVERIFY(copyright.contains(QLatin1String("Copyright: 2026 The Miradole developers\n")));
    QVERIFY(copyright.contains(QLatin1String("License: GPL-3+\n")));
    const QString readme = readText(doc.filePath(QStringLiteral("readme.htm")));
    QCOMPARE(readme, readText(content + QStringLiteral("/readme.htm")));
    for (const char *told :
         {"apt install ./miradole_", "./miradole-data_", "miradole --help",
          "apt remove miradole miradole-data", "(GPL-3.0-or-later)",
          "Copyright 2026 The Miradole developers", "miradole-recorder", "Miradole Recorder",
          "~/.local/share/miradole/content/", "rm -r ~/.local/share/miradole"})
        QVERIFY2(readme.contains(QLatin1String(told)), told);
    // The teacher's folder outlives the packages: each manual page says where it is and
    // how to remove it, and leads to the other program's page.
    for (const auto &[page, other] :
         {std::pair{"miradole", "miradole-recorder"}, {"miradole-recorder", "miradole"}}) {
        const QString text = QString::fromUtf8(
            run(QStringLiteral("gzip"),
                {QStringLiteral("-dc"),
                 root.filePath(QStringLiteral("share/man/man1/%1.1.gz").arg(QLatin1String(page)))})
                .value_or(QByteArray()));
        const QString files =
            text.section(QStringLiteral(".SH FILES\n"), 1).section(QStringLiteral("\n.SH "), 0, 0);
        QVERIFY2(files.contains(QLatin1String("~/.local/share/miradole/content/")), page);
        QVERIFY2(files.contains(QLatin1String("rm \\-r ~/.local/share/miradole")), page);
        QVERIFY2(text.section(QStringLiteral(".SH SEE ALSO\n"), 1)
                     .startsWith(QStringLiteral(".BR %1 (1)").arg(QLatin1String(other))),
                 page);
    }

    // Stripped as Debian strips: no symbols, no debug information, no compiler notes.
    const QStringList programs =
        QStringList{QStringLiteral("bin/miradole"), QStringLiteral("bin/miradole-recorder"),
                    QStringLiteral("libexec/miradole/miradole-audio")};
    for (const QString &program : programs) {
        const QString sections = QString::fromUtf8(
            run(QStringLiteral("readelf"), {QStringLiteral("--section-headers"),
                                            QStringLiteral("--wide"), root.filePath(program)})
                .value_or(QByteArray()));
        QVERIFY2(sections.contains(QLatin1String(" .text ")), qPrintable(program));
        for (const char *section : {" .symtab ", " .debug_info ", " .comment "})
            QVERIFY2(!sections.contains(QLatin1String(section)), qPrintable(program + section));
    }

    QVERIFY(QSvgRenderer(root.filePath(
                             QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(appId)))
                .isValid());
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
    // Its content at exactly its own version: another would name other files.
    QVERIFY2(fields.contains(QStringLiteral("miradole-data (= %1)").arg(version)),
             qPrintable(fields));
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

void InstalledTest::contentIsAPackageOfItsOwnForEveryArchitecture()
{
    // The content folder and its package's documentation, and nothing else, are in
    // the package for every architecture; the programs' package holds none of it.
    const auto paths = [](const QString &deb) {
        const QString listing =
            QString::fromUtf8(run(QStringLiteral("sh"),
                                  {QStringLiteral("-c"),
                                   QStringLiteral("dpkg-deb --fsys-tarfile \"$0\" | tar -t"), deb})
                                  .value_or(QByteArray()));
        QStringList files;
        for (const QString &line : listing.split(u'\n', Qt::SkipEmptyParts))
            if (!line.endsWith(u'/'))
                files << line;
        return files;
    };
    const QStringList data = paths(dataPackage);
    QVERIFY(data.contains(QStringLiteral("./usr/share/miradole/content/tamil.ico")));
    QVERIFY(data.contains(QStringLiteral("./usr/share/doc/miradole-data/copyright")));
    QVERIFY(data.contains(QStringLiteral("./usr/share/doc/miradole-data/changelog.gz")));
    for (const QString &file : data)
        QVERIFY2(file.startsWith(QLatin1String("./usr/share/miradole/content/")) ||
                     file.startsWith(QLatin1String("./usr/share/doc/miradole-data/")),
                 qPrintable(file));
    const QStringList programs = paths(package);
    QVERIFY(programs.contains(QStringLiteral("./usr/bin/miradole")));
    for (const QString &file : programs)
        QVERIFY2(!file.startsWith(QLatin1String("./usr/share/miradole/")), qPrintable(file));

    const QString fields =
        QString::fromUtf8(run(QStringLiteral("dpkg-deb"),
                              {QStringLiteral("-f"), dataPackage, QStringLiteral("Architecture"),
                               QStringLiteral("Version"), QStringLiteral("Depends")})
                              .value_or(QByteArray()));
    QCOMPARE(fields, QStringLiteral("Architecture: all\nVersion: %1\n").arg(version));
}

void InstalledTest::metainfoShowsTheScreenshotsOfTheRepository()
{
    // Each screenshot is a picture of the project's doc/ folder, at its place under
    // the home page, with its size and a caption; and each picture there is shown,
    // by the course's listing or the recorder's.
    QStringList shown;
    int captions = 0;
    for (const QString &id : {appId, recorderId}) {
        QFile metainfo(
            installed.filePath(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(id)));
        QVERIFY(metainfo.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&metainfo);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("caption")) {
                ++captions;
            } else if (xml.name() == QLatin1String("image")) {
                const QXmlStreamAttributes attributes = xml.attributes();
                const QString url = xml.readElementText();
                QVERIFY2(url.startsWith(homepage + QStringLiteral("/doc/")), qPrintable(url));
                const QString file = url.mid(homepage.size() + 1);
                const QSize size = QImageReader(sourceDir + u'/' + file).size();
                QCOMPARE(QSize(attributes.value(QLatin1String("width")).toInt(),
                               attributes.value(QLatin1String("height")).toInt()),
                         size);
                shown << file;
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }
    QStringList pictures =
        QDir(sourceDir + QStringLiteral("/doc")).entryList({QStringLiteral("*.png")});
    for (QString &picture : pictures)
        picture.prepend(QStringLiteral("doc/"));
    shown.sort();
    QCOMPARE(shown, pictures);
    QCOMPARE(captions, pictures.size());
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
