// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audioserverprobe.h"

#include "regularfile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Far more than any client configuration holds.
constexpr qint64 configMaxBytes = 64 * 1024;

// The default server of one configuration file: "default-server = <servers>".
QString defaultServerIn(const QString &filePath)
{
    const RegularFile::Read file = RegularFile::readAll(filePath, configMaxBytes);
    QString servers;
    for (const QByteArray &line : file.bytes.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0 && line.left(equals).trimmed() == "default-server")
            servers = QString::fromUtf8(line.mid(equals + 1).trimmed());
    }
    return servers;
}

// As the library reads its configuration: the file PULSE_CLIENTCONFIG names, or the
// user's own, or the system's; then the files in the folder beside it, a later
// setting replacing an earlier one.
QString configuredServers()
{
    QString file = qEnvironmentVariable("PULSE_CLIENTCONFIG");
    if (file.isEmpty()) {
        QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (home.isEmpty())
            home = QDir::homePath() + QStringLiteral("/.config");
        file = home + QStringLiteral("/pulse/client.conf");
        if (!QFile::exists(file))
            file = QStringLiteral("/etc/pulse/client.conf");
    }
    QString servers = defaultServerIn(file);
    const QDir more(file + QStringLiteral(".d"));
    for (const QString &name :
         more.entryList({QStringLiteral("*.conf")}, QDir::Files, QDir::Name)) {
        const QString named = defaultServerIn(more.filePath(name));
        if (!named.isEmpty())
            servers = named;
    }
    return servers;
}

// The socket of a server such as "unix:/run/user/1000/pulse/native" or "/tmp/native",
// either after the "{machine}" it is for; nothing for a server on the network.
std::optional<QString> socketOf(QString server)
{
    if (server.startsWith(QLatin1Char('{')))
        server = server.mid(server.indexOf(QLatin1Char('}')) + 1);
    if (server.startsWith(QLatin1String("unix:")))
        return server.mid(5);
    if (server.startsWith(QLatin1Char('/')))
        return server;
    return std::nullopt;
}

// Where the library looks when no server is named.
std::optional<QStringList> defaultSockets()
{
    QString runtime = qEnvironmentVariable("PULSE_RUNTIME_PATH");
    if (runtime.isEmpty()) {
        const QString userRuntime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        // Without either, the library keeps its socket in a folder of the home
        // named after the machine: not looked for here.
        if (userRuntime.isEmpty())
            return std::nullopt;
        runtime = userRuntime + QStringLiteral("/pulse");
    }
    return QStringList{runtime + QStringLiteral("/native"),
                       QStringLiteral("/var/run/pulse/native")};
}

// Whether something answers on the socket: connecting to a local socket never
// waits; a server that is not answering yet, or has too many waiting, counts.
bool answers(const QString &socketPath)
{
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return true;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return true;
    const bool connected =
        ::connect(probe, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 ||
        errno == EAGAIN || errno == EINPROGRESS;
    ::close(probe);
    return connected;
}

} // namespace

bool audioServerMayBeThere()
{
    QString servers = qEnvironmentVariable("PULSE_SERVER");
    if (servers.isEmpty())
        servers = configuredServers();
    QStringList sockets;
    if (servers.trimmed().isEmpty()) {
        const std::optional<QStringList> defaults = defaultSockets();
        if (!defaults)
            return true;
        sockets = *defaults;
    } else {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        for (const QString &server : servers.split(blanks, Qt::SkipEmptyParts)) {
            const std::optional<QString> socket = socketOf(server);
            if (!socket)
                return true;
            sockets << *socket;
        }
    }
    return std::any_of(sockets.cbegin(), sockets.cend(), answers);
}
