// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The course: the title window, the main menu and the exercises, and where each of
// them leads. The windows only say what the learner did (went on, left, asked for
// the pictures); this is the one place that decides what is shown next.
#pragma once

namespace Course {

// Shows the window of this class, as the learner reaches it. On its first showing
// it is made, its ways on are connected and it runs its load. Null when a picture
// it needed could not be loaded: the course is ending, and shows nothing more.
template <typename Window> Window *show();

// Opens the course at its title window.
void start();

} // namespace Course
