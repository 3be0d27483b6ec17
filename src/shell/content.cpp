// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Content {

namespace {

const QString folderPrefix = QStringLiteral("c:\\tamildir\\");

QString &overriddenRoot()
{
    static QString directory;
    return directory;
}

QString &overriddenTeacherRoot()
{
    static QString directory;
    return directory;
}

// Finds one directory entry by name, first exactly, then ignoring letter case.
QString findEntry(const QDir &directory, const QString &name)
{
    if (directory.exists(name))
        return name;
    const QStringList entries =
        directory.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

bool isInside(const QString &canonicalPath, const QString &canonicalRoot)
{
    return canonicalPath.startsWith(canonicalRoot + QLatin1Char('/'));
}

Resolved refused(const QString &why)
{
    return {{}, why};
}

Resolved notThere(const QString &why)
{
    Resolved missing{{}, why};
    missing.missing = true;
    return missing;
}

// The parts of a content path below the folder, or the reason it names no file in it.
QStringList partsOf(const QString &contentPath, QString *error)
{
    if (contentPath.contains(QChar(0))) {
        *error = QStringLiteral("the path holds a NUL character");
        return {};
    }
    if (!contentPath.startsWith(folderPrefix, Qt::CaseInsensitive)) {
        *error = QStringLiteral("the path is not in the content folder c:\\tamildir\\");
        return {};
    }
    const QStringList parts = contentPath.mid(folderPrefix.size()).split(QLatin1Char('\\'));
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") ||
            part.contains(QLatin1Char('/')) || part.contains(QLatin1Char(':'))) {
            *error = QStringLiteral("the path leaves the content folder");
            return {};
        }
    }
    return parts;
}

Resolved lookIn(const QString &folder, const QStringList &parts)
{
    const QString canonicalRoot = QFileInfo(folder).canonicalFilePath();
    if (canonicalRoot.isEmpty())
        return notThere(QStringLiteral("the content folder %1 does not exist").arg(folder));

    QDir directory(canonicalRoot);
    QString path = canonicalRoot;
    for (const QString &part : parts) {
        const QString entry = findEntry(directory, part);
        if (entry.isEmpty())
            return notThere(QStringLiteral("file not found"));
        path += QLatin1Char('/') + entry;
        directory.setPath(path);
    }

    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    if (canonicalPath.isEmpty())
        return refused(QStringLiteral("file not found"));
    if (!isInside(canonicalPath, canonicalRoot))
        return refused(QStringLiteral("the path leads outside the content folder"));
    return {canonicalPath, {}};
}

Resolved resolveIn(const QString &folder, const QString &contentPath, bool teachers)
{
    QString error;
    const QStringList parts = partsOf(contentPath, &error);
    if (parts.isEmpty())
        return refused(error);
    Resolved file = lookIn(folder, parts);
    file.fromTeacher = teachers && !file.missing;
    return file;
}

} // namespace

QString root()
{
    if (!overriddenRoot().isEmpty())
        return overriddenRoot();
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../share/miradole/content"));
}

QString teacherRoot()
{
    if (!overriddenTeacherRoot().isEmpty())
        return overriddenTeacherRoot();
    // $XDG_DATA_HOME, or ~/.local/share; a test in test mode gets a folder of its own.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/miradole/content");
}

void setRootForTesting(const QString &directory)
{
    overriddenRoot() = directory;
}

void setTeacherRootForTesting(const QString &directory)
{
    overriddenTeacherRoot() = directory;
}

Resolved resolve(const QString &contentPath)
{
    const Resolved teachers = resolveTeacher(contentPath);
    return teachers.missing ? resolveInstalled(contentPath) : teachers;
}

Resolved resolveInstalled(const QString &contentPath)
{
    return resolveIn(root(), contentPath, false);
}

Resolved resolveTeacher(const QString &contentPath)
{
    return resolveIn(teacherRoot(), contentPath, true);
}

} // namespace Content
