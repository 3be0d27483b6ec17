// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "referencecourse.h"

#include "referencecontrols.h"
#include "referencewindows.h"

ReferenceCourse::ReferenceCourse(const QString &contentFolder)
{
    Reference::setContentFolder(contentFolder);
    sound.play(Reference::contentFile(QStringLiteral("happy2.wav")));
    titleWindow = Reference::titleWindow([this] {
        mainMenu = std::make_unique<ReferenceMenu>();
        // Each window takes the keyboard as it opens, as the course's windows do.
        mainMenu->show();
        mainMenu->activateWindow();
        titleWindow->close();
    });
    titleWindow->setAttribute(Qt::WA_DeleteOnClose);
    titleWindow->show();
    titleWindow->activateWindow();
}

ReferenceCourse::~ReferenceCourse()
{
    delete titleWindow.data();
}
