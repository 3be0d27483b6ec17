// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the lookup of a content path in the teacher's folder and the installed
// one. The input is lines: the first is the content path a window asks for; each
// further line puts an entry in the teacher's folder, a file by that name, a
// folder ("/name") or a symbolic link ("@name>target"). Whatever the names, the
// lookup must stay inside the two folders, find only a file of the name asked for
// (letter case aside), and be quick about it.
#include "shell/content.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct Folders
{
    QTemporaryDir base;
    QString installed = base.filePath(QStringLiteral("installed"));
    QString teachers = base.filePath(QStringLiteral("teachers"));
    QString outside = base.filePath(QStringLiteral("outside"));
};

Folders &folders()
{
    static Folders made;
    return made;
}

// A new file, never one through a link an earlier line made.
void touch(const QString &path)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        if (::write(fd, "RIFF", 4) != 4)
            std::abort();
        ::close(fd);
    }
}

// Whether an entry of that name would be made in the folder itself: not above it,
// nor through a link made by an earlier line.
bool madeInside(const QString &folder, const QByteArray &name)
{
    if (name.contains(".."))
        return false;
    QString path = folder;
    const QList<QByteArray> parts = name.split('/');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path += QLatin1Char('/') + QFile::decodeName(parts[i]);
        if (QFileInfo(path).isSymLink())
            return false;
    }
    return true;
}

bool inside(const QString &path, const QString &folder)
{
    return path.startsWith(QFileInfo(folder).canonicalFilePath() + QLatin1Char('/'));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    const Folders &made = folders();
    for (const QString &folder : {made.installed, made.outside})
        QDir().mkpath(folder);
    for (const char *name : {"happy2.wav", "a.wav", "tamil.ico", "thamizh.bmp"})
        touch(made.installed + QLatin1Char('/') + QLatin1String(name));
    touch(made.outside + QStringLiteral("/secret.wav"));
    Content::setRootForTesting(made.installed);
    Content::setTeacherRootForTesting(made.teachers);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Folders &made = folders();
    QDir(made.teachers).removeRecursively();
    QDir().mkpath(made.teachers);
    const QList<QByteArray> lines =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)).split('\n');
    bool linked = false;
    for (qsizetype i = 1; i < lines.size() && i <= 64; ++i) {
        const QByteArray &line = lines[i];
        // The entries go in the teacher's folder and nowhere else.
        const QByteArray name = line.startsWith('@')   ? line.mid(1, line.indexOf('>') - 1)
                                : line.startsWith('/') ? line.mid(1)
                                                       : line;
        if (!madeInside(made.teachers, name))
            continue;
        if (line.startsWith('/')) {
            QDir(made.teachers).mkpath(QFile::decodeName(line.mid(1)));
        } else if (line.startsWith('@')) {
            const qsizetype arrow = line.indexOf('>');
            if (arrow > 1)
                linked |=
                    0 == ::symlink(line.mid(arrow + 1).constData(),
                                   QFile::encodeName(made.teachers + QLatin1Char('/') +
                                                     QFile::decodeName(line.mid(1, arrow - 1)))
                                       .constData());
        } else if (!line.isEmpty()) {
            touch(made.teachers + QLatin1Char('/') + QFile::decodeName(line));
        }
    }

    const QString asked = QString::fromUtf8(lines.value(0));
    const Content::Resolved file = Content::resolve(asked);
    if (!file.ok())
        return 0;
    const QString found = QFileInfo(file.filePath).canonicalFilePath();
    if (found.isEmpty() || inside(found, made.outside) ||
        !(inside(found, made.installed) || inside(found, made.teachers)))
        std::abort();
    // The file found bears the name asked for, whatever its letter case, unless a
    // link inside the folder led to it.
    if (linked)
        return 0;
    const QString name = asked.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1);
    if (QFileInfo(file.filePath).fileName().compare(name, Qt::CaseInsensitive) != 0)
        std::abort();
    return 0;
}
