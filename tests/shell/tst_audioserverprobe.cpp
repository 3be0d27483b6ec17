// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The look the course takes for an audio server before it starts a process to
// connect to one: every server the audio library would try is looked at, and only
// a machine where none of them can answer counts as having none.
#include "shell/audioserverprobe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A socket at `path` that answers, as a server's, returned to be kept open; or one
// that nobody answers on any more, as a crashed server's, closed at once (-1).
int makeSocket(const QString &path, bool answering)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address))
        return -1;
    if (!answering) {
        ::close(socket);
        return -1;
    }
    ::listen(socket, 4);
    return socket;
}

} // namespace

class AudioServerProbeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyServerTheLibraryWouldTryIsLookedAt_data();
    void everyServerTheLibraryWouldTryIsLookedAt();

private:
    QTemporaryDir folder;
    QList<int> answering;
};

void AudioServerProbeTest::initTestCase()
{
    // In the folder: "live", a server's socket; "dead", a crashed one's; nothing
    // at "none"; and two runtime folders, one with a server's socket.
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("live-runtime/pulse")));
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("empty-runtime/pulse")));
    for (const QString &name : {QStringLiteral("live"), QStringLiteral("live-runtime/native"),
                                QStringLiteral("live-runtime/pulse/native")})
        answering << makeSocket(folder.filePath(name), true);
    QVERIFY(!answering.contains(-1));
    makeSocket(folder.filePath(QStringLiteral("dead")), false);
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("dead"))));
}

void AudioServerProbeTest::cleanupTestCase()
{
    for (int socket : std::as_const(answering))
        ::close(socket);
}

void AudioServerProbeTest::everyServerTheLibraryWouldTryIsLookedAt_data()
{
    // "@" is the test's folder. The client configuration is the library's only one;
    // the runtime folder is PULSE_RUNTIME_PATH's, or XDG_RUNTIME_DIR's "pulse".
    QTest::addColumn<QString>("pulseServer");
    QTest::addColumn<QString>("clientConfig");
    QTest::addColumn<QString>("runtimePath");
    QTest::addColumn<QString>("xdgRuntime");
    QTest::addColumn<bool>("there");
    const QString empty = QStringLiteral("@/empty-runtime");
    QTest::newRow("named, answering") << "unix:@/live"
                                      << "" << empty << "" << true;
    QTest::newRow("named as a path") << "@/live"
                                     << "" << empty << "" << true;
    QTest::newRow("named, for a machine") << "{0123abcd}unix:@/live"
                                          << "" << empty << "" << true;
    QTest::newRow("named, crashed") << "unix:@/dead"
                                    << "" << empty << "" << false;
    QTest::newRow("named, not there") << "@/none"
                                      << "" << empty << "" << false;
    QTest::newRow("one of several answers") << "@/none  unix:@/live"
                                            << "" << empty << "" << true;
    QTest::newRow("none of several answers") << "@/none unix:@/dead"
                                             << "" << empty << "" << false;
    QTest::newRow("on the network") << "@/none tcp:192.0.2.1:4713"
                                    << "" << empty << "" << true;
    QTest::newRow("configured") << ""
                                << "; a comment\ndefault-server = unix:@/live\n"
                                << empty << "" << true;
    QTest::newRow("configured, crashed") << ""
                                         << "[a section]\n  default-server=@/dead  \n"
                                         << empty << "" << false;
    QTest::newRow("configured on the network") << ""
                                               << "default-server = somewhere.example\n"
                                               << empty << "" << true;
    QTest::newRow("named over the configured") << "@/dead"
                                               << "default-server = @/live\n"
                                               << empty << "" << false;
    QTest::newRow("configuration commented out") << ""
                                                 << "; default-server = @/live\n"
                                                 << empty << "" << false;
    QTest::newRow("the user's own") << ""
                                    << ""
                                    << "@/live-runtime"
                                    << "" << true;
    QTest::newRow("the user's own, in the session's folder") << ""
                                                             << ""
                                                             << ""
                                                             << "@/live-runtime" << true;
    QTest::newRow("no user's own") << ""
                                   << ""
                                   << "" << empty << false;
}

void AudioServerProbeTest::everyServerTheLibraryWouldTryIsLookedAt()
{
    QFETCH(QString, pulseServer);
    QFETCH(QString, clientConfig);
    QFETCH(QString, runtimePath);
    QFETCH(QString, xdgRuntime);
    QFETCH(bool, there);
    if (!there && QFile::exists(QStringLiteral("/var/run/pulse/native")))
        QSKIP("this machine has a system-wide audio server, which counts for every user");
    const auto inFolder = [this](QString text) {
        return QFile::encodeName(text.replace(QLatin1Char('@'), folder.path()));
    };
    const QString config = folder.filePath(QStringLiteral("client.conf"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(inFolder(clientConfig));
    file.close();
    qputenv("PULSE_CLIENTCONFIG", QFile::encodeName(config));
    qputenv("PULSE_SERVER", inFolder(pulseServer));
    qputenv("PULSE_RUNTIME_PATH", inFolder(runtimePath));
    qputenv("XDG_RUNTIME_DIR", inFolder(xdgRuntime));

    QCOMPARE(audioServerMayBeThere(), there);
}

QTEST_GUILESS_MAIN(AudioServerProbeTest)
#include "tst_audioserverprobe.moc"
