#include "content.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Content {

namespace {

const QString folderPrefix = QStringLiteral("c:\\tamildir\\");

QString &overriddenRoot()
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

} // namespace

QString root()
{
    if (!overriddenRoot().isEmpty())
        return overriddenRoot();
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../share/miradole/content"));
}

void setRootForTesting(const QString &directory)
{
    overriddenRoot() = directory;
}

Resolved resolve(const QString &contentPath)
{
    if (contentPath.contains(QChar(0)))
        return {{}, QStringLiteral("the path holds a NUL character")};
    if (!contentPath.startsWith(folderPrefix, Qt::CaseInsensitive))
        return {{}, QStringLiteral("the path is not in the content folder c:\\tamildir\\")};

    const QStringList parts = contentPath.mid(folderPrefix.size()).split(QLatin1Char('\\'));
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") ||
            part.contains(QLatin1Char('/')) || part.contains(QLatin1Char(':')))
            return {{}, QStringLiteral("the path leaves the content folder")};
    }

    const QString canonicalRoot = QFileInfo(root()).canonicalFilePath();
    if (canonicalRoot.isEmpty())
        return {{}, QStringLiteral("the content folder %1 does not exist").arg(root())};

    QDir directory(canonicalRoot);
    QString path = canonicalRoot;
    for (const QString &part : parts) {
        const QString entry = findEntry(directory, part);
        if (entry.isEmpty())
            return {{}, QStringLiteral("file not found")};
        path += QLatin1Char('/') + entry;
        directory.setPath(path);
    }

    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    if (canonicalPath.isEmpty())
        return {{}, QStringLiteral("file not found")};
    if (!isInside(canonicalPath, canonicalRoot))
        return {{}, QStringLiteral("the path leads outside the content folder")};
    return {canonicalPath, {}};
}

} // namespace Content
