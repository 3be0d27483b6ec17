// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference program on its own, to be looked at beside the course:
// plaincourse <content folder>.
#include "referencecourse.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString content = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                     : QDir(QCoreApplication::applicationDirPath())
                                           .filePath(QStringLiteral("../share/miradole/content"));
    ReferenceCourse course(content);
    return QApplication::exec();
}
