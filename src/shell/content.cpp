// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content.h"

#include "datafolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cstdio>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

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

// The entries of a folder whose names have capitals, by their names in one
// letter case, kept while the folder is unchanged: a teacher's folder may hold
// thousands of files, and a click must not list them all again. A name without
// capitals is found by looking for it, and needs no room here.
struct Listing
{
    qint64 stamp = -1; // when the folder's entries last changed, in nanoseconds
    bool settled = false;
    QHash<QString, QString> byFoldedName;
};

qint64 changeStamp(const QString &folder)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0)
        return -1;
    return qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

struct DirCloser
{
    void operator()(DIR *folder) const { closedir(folder); }
};

const Listing &listingOf(const QString &folder)
{
    static QHash<QString, Listing> listings;
    Listing &listing = listings[folder];
    const qint64 stamp = changeStamp(folder);
    if (listing.settled && stamp == listing.stamp)
        return listing;
    listing.stamp = stamp;
    listing.byFoldedName.clear();
    const std::unique_ptr<DIR, DirCloser> entries(opendir(QFile::encodeName(folder).constData()));
    while (const dirent *entry = entries ? readdir(entries.get()) : nullptr) {
        const QString name = QFile::decodeName(entry->d_name);
        const QString folded = name.toCaseFolded();
        if (folded == name || QFile::encodeName(name) != entry->d_name)
            continue;
        // Of names that differ only in case, the first in order is the one found.
        QString &kept = listing.byFoldedName[folded];
        if (kept.isEmpty() || name < kept)
            kept = name;
    }
    // A file system keeps the time of a change only so finely: a folder changed
    // within the last second may change again with the same time, so its listing
    // is not trusted until the time has moved on.
    const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1000000;
    listing.settled = stamp >= 0 && now - stamp > 1000000000;
    return listing;
}

// Finds one directory entry by name: first exactly, then ignoring letter case,
// where the first in order of the names that match is the one found.
QString findEntry(const QDir &directory, const QString &name)
{
    if (directory.exists(name))
        return name;
    const QString folded = name.toCaseFolded();
    const QString capitalized = listingOf(directory.path()).byFoldedName.value(folded);
    if (folded != name && directory.exists(folded) &&
        (capitalized.isEmpty() || folded < capitalized))
        return folded;
    return capitalized;
}

// The added slash stops a sibling from matching: "/a/content2/x" starts with "/a/content" but not
// with "/a/content/".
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
    // "c:\tamildir\sub\a.wav" gives "sub" and "a.wav". The bare prefix gives one empty part,
    // refused below, so an empty list returned from here always means an error.
    const QStringList parts = contentPath.mid(folderPrefix.size()).split(QLatin1Char('\\'));
    for (const QString &part : parts) {
        // A slash separates directories here, so a part such as "../x" would pass the comparison
        // with ".." and still climb out.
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
    // Links in the folder's own path are resolved first, so that isInside() compares two canonical
    // paths.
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

    // Checked names can still be links, so the place they lead to is tested once more. A dangling
    // link gives an empty path and is refused, not missing.
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    if (canonicalPath.isEmpty())
        return refused(QStringLiteral("file not found"));
    if (!isInside(canonicalPath, canonicalRoot))
        return refused(QStringLiteral("the path leads outside the content folder"));
    return {canonicalPath, {}};
}

QSet<QString> &unusable()
{
    static QSet<QString> files;
    return files;
}

QString identity(const Resolved &file)
{
    const QFileInfo info(file.filePath);
    return QStringLiteral("%1|%2|%3|%4")
        .arg(file.filePath, file.error)
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch());
}

Resolved resolveIn(const QString &folder, const QString &contentPath, bool teachers)
{
    QString error;
    const QStringList parts = partsOf(contentPath, &error);
    // A malformed path is not marked missing, so resolve() returns this error without trying the
    // installed folder.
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
    const QString course = DataFolder::course();
    if (course.isEmpty()) {
        // File names are taken as UTF-8: a folder whose path is not would be looked
        // for under another name, and the teacher's files passed over unsaid.
        static const bool reported = [] {
            std::fprintf(stderr,
                         "miradole: the teacher's folder cannot be used: %s; "
                         "only the installed content is used\n",
                         qUtf8Printable(DataFolder::find().problem));
            return true;
        }();
        Q_UNUSED(reported);
        return {};
    }
    return course + QStringLiteral("/content");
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
    const QString folder = teacherRoot();
    if (folder.isEmpty()) {
        Resolved none;
        none.missing = true;
        return none;
    }
    return resolveIn(folder, contentPath, true);
}

bool knownUnusable(const Resolved &file)
{
    return unusable().contains(identity(file));
}

bool markUnusable(const Resolved &file)
{
    const QString key = identity(file);
    if (unusable().contains(key))
        return false;
    unusable().insert(key);
    return true;
}

void markUsable(const Resolved &file)
{
    unusable().remove(identity(file));
}

} // namespace Content
