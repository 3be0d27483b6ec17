// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How both probes open the windows: from the main menu's commands, as a learner
// does, on the course and on the reference alike. The windows are found by name,
// which the reference's windows share with the course's.
#pragma once

#include <vector>

class QMainWindow;
class QWidget;

namespace Probe {

// One window and the command that opens it; the picture story has no command of its
// own: the reading window's "Picture" button opens it, so it comes after that window.
struct Opening
{
    const char *window;
    const char *command; // none for the picture story
};

// Every window in menu order, from the menu's first-th command on (counted round).
std::vector<Opening> openings(int first = 0);

// A learner finding the window's command: opens its menu on the menu bar and reads
// it for a moment, then closes it again. Nothing for the picture story.
void findCommand(QMainWindow *menu, const Opening &opening);

// Chooses the command (or the reading's "Picture" button) and returns the window it
// showed.
QWidget *open(QMainWindow *menu, const Opening &opening);

} // namespace Probe
