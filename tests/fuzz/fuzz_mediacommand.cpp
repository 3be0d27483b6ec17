// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the parsing of sound commands and the resolution of content paths:
// whatever the command, a path is only ever resolved to a file inside the
// folder it was found in, the teacher's or the installed one.
#include "shell/content.h"
#include "shell/mediacommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

// A folder with files, a subfolder and links that lead out of it.
QString makeFolder(const QTemporaryDir &folder, const QTemporaryDir &outside,
                   std::initializer_list<const char *> names)
{
    QDir dir(folder.path());
    dir.mkdir(QStringLiteral("sub"));
    for (const char *name : names) {
        QFile file(dir.filePath(QLatin1String(name)));
        file.open(QIODevice::WriteOnly);
    }
    QFile secret(QDir(outside.path()).filePath(QStringLiteral("secret.wav")));
    secret.open(QIODevice::WriteOnly);
    QFile::link(secret.fileName(), dir.filePath(QStringLiteral("link.wav")));
    QFile::link(outside.path(), dir.filePath(QStringLiteral("away")));
    return QFileInfo(folder.path()).canonicalFilePath();
}

struct Folder
{
    QTemporaryDir outside;
    QTemporaryDir inside;
    QTemporaryDir teachers;
    QString canonical = makeFolder(inside, outside, {"a.wav", "B.WAV", "sub/c.wav"});
    QString teachersCanonical = makeFolder(teachers, outside, {"A.wav", "d.wav", "sub/e.wav"});

    Folder()
    {
        Content::setRootForTesting(inside.path());
        Content::setTeacherRootForTesting(teachers.path());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Folder folder;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // Read the bytes as a command both as UTF-8 and as 8-bit text.
    for (const QString &command : {QString::fromUtf8(bytes), QString::fromLatin1(bytes)}) {
        const MediaCommand::Parsed parsed = MediaCommand::parse(command);
        const QString path = parsed.ok() ? parsed.path : command;
        const Content::Resolved resolved = Content::resolve(path);
        const QString &within = resolved.fromTeacher ? folder.teachersCanonical : folder.canonical;
        if (resolved.ok() && !resolved.filePath.startsWith(within + QLatin1Char('/')))
            std::abort();
    }
    return 0;
}
