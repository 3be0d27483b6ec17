// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What every exercise window shares: its load, the first time it is shown, puts it
// in the middle of the screen (unless it has a place of its own) with the course
// icon and whatever content it shows; and when the learner leaves it, it says so,
// and whether the main menu is to come back. Where the learner goes next is the
// course's to decide.
#pragma once

#include <QWidget>

class Exercise : public QWidget
{
    Q_OBJECT

public:
    enum class Next { MainMenu, WhatIsBehind };

    // Run by the course the first time the window is shown.
    void load();

signals:
    void left(Exercise::Next next);

protected:
    explicit Exercise(QWidget *parent = nullptr);

    // What the window loads besides its place and icon, such as its pictures; not
    // run when the icon could not be loaded. A picture that cannot be loaded ends the
    // course: the load stops there.
    virtual void loadContent() {}

    // Hides the window and says what is to come after it.
    void leave(Next next);
};
