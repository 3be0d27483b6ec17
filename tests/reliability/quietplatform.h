// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The offscreen platform says, each time a window is raised or grabs the keyboard,
// that it cannot do so. Tests that open windows thousands of times would drown
// their own output in it.
#pragma once

// From now on, drops those notices and passes every other message on.
void hideOffscreenPlatformNotices();
