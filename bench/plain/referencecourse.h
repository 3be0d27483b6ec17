// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference program as a whole: at its start it plays a sound, as the course
// opens its audio output at its start, and shows its title window, whose "Continue"
// opens the main menu in its place.
#pragma once

#include "plainsound.h"
#include "referencemenu.h"

#include <QPointer>
#include <memory>

class ReferenceCourse
{
public:
    // The content folder holds the pictures and the sound.
    explicit ReferenceCourse(const QString &contentFolder);
    ~ReferenceCourse();

    QWidget *title() const { return titleWindow; }
    ReferenceMenu *menu() const { return mainMenu.get(); }
    bool soundPlaying() const { return sound.playing(); }

private:
    PlainSound sound;
    QPointer<QWidget> titleWindow;
    std::unique_ptr<ReferenceMenu> mainMenu;
};
