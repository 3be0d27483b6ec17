// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "childprocesses.h"

#include <QDir>
#include <QFile>
#include <sys/resource.h>

bool anyProcessStarted()
{
    rusage ended{};
    getrusage(RUSAGE_CHILDREN, &ended);
    if (ended.ru_maxrss > 0 || ended.ru_utime.tv_sec > 0 || ended.ru_utime.tv_usec > 0 ||
        ended.ru_stime.tv_sec > 0 || ended.ru_stime.tv_usec > 0)
        return true;
    // Each thread lists the processes that it has started and that still run.
    const QDir threads(QStringLiteral("/proc/self/task"));
    for (const QString &thread : threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(threads.filePath(thread + QStringLiteral("/children")));
        if (children.open(QIODevice::ReadOnly) && !children.readAll().trimmed().isEmpty())
            return true;
    }
    return false;
}
