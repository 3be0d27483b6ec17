// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "datafolder.h"

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <cstdio>
#include <pwd.h>
#include <unistd.h>

namespace DataFolder {

namespace {

// Why a path from the environment cannot be used; empty when it can.
QString unusable(const QByteArray &path)
{
    // Malformed bytes turn into U+FFFD in the QString, so they do not survive the trip back: a
    // lone byte FF returns as EF BF BD and the comparison fails.
    if (QString::fromUtf8(path).toUtf8() != path)
        return QStringLiteral("is not valid UTF-8");
    if (!path.startsWith('/'))
        return QStringLiteral("is not an absolute path");
    return {};
}

QByteArray passwordHome()
{
    passwd entry{};
    passwd *found = nullptr;
    char buffer[4096];
    // A user with no entry gives a return of 0 with found left null, so both are tested. An entry
    // too long for the buffer is an error and counts as no home.
    if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    // pw_dir points into the local buffer; the QByteArray made here copies it before the buffer
    // goes.
    return found->pw_dir;
}

QString withoutTrailingSlash(QString path)
{
    // Stops at one character so that the root folder stays "/", while "/home/a//" becomes
    // "/home/a".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

Found look()
{
    QString passedOver;
    // Test mode ignores $XDG_DATA_HOME altogether, but still builds its folder under the home
    // found below.
    if (!QStandardPaths::isTestModeEnabled()) {
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        if (!dataHome.isEmpty()) {
            const QString why = unusable(dataHome);
            if (why.isEmpty())
                return {withoutTrailingSlash(QString::fromUtf8(dataHome)), {}};
            passedOver = QStringLiteral("$XDG_DATA_HOME %1").arg(why);
        }
    }

    QByteArray home = qgetenv("HOME");
    QString homeName = QStringLiteral("$HOME");
    if (home.isEmpty()) {
        home = passwordHome();
        homeName = QStringLiteral("the home folder in the password database");
    }
    if (home.isEmpty())
        return {{}, QStringLiteral("%1 is not set").arg(homeName)};
    if (const QString why = unusable(home); !why.isEmpty())
        return {{}, QStringLiteral("%1 %2").arg(homeName, why)};

    const QString folder = withoutTrailingSlash(QString::fromUtf8(home)) +
                           (QStandardPaths::isTestModeEnabled() ? QStringLiteral("/.qttest/share")
                                                                : QStringLiteral("/.local/share"));
    if (passedOver.isEmpty())
        return {folder, {}};
    return {folder, QStringLiteral("%1: it is passed over, and %2 used").arg(passedOver, folder)};
}

} // namespace

Found find()
{
    Found found = look();
    // Said once for each new problem: the environment may change while the course
    // runs, as it does in the tests.
    static QMutex lock;
    static QString said;
    QMutexLocker locker(&lock);
    // With no path at all nothing is printed here; the problem only goes back to the caller.
    if (!found.problem.isEmpty() && found.problem != said && !found.path.isEmpty()) {
        std::fprintf(stderr, "miradole: %s\n", qUtf8Printable(found.problem));
        std::fflush(stderr);
    }
    // Stored even when empty, so a problem that goes away and later returns is printed again.
    said = found.problem;
    return found;
}

QString course()
{
    // Without the test for empty, having no data folder would give "/miradole" at the file
    // system's root.
    const QString folder = find().path;
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/miradole");
}

} // namespace DataFolder
