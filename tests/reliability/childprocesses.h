// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether the test's process has started any process of its own: one that still
// runs, or one that has ended (the system counts the time of every process it has
// waited for, and even one ended at once has taken some).
#pragma once

bool anyProcessStarted();
