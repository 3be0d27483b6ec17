// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The course talking to the learner in a box of its own.
#pragma once

#include <QString>

// A modal message with OK only, no icon, captioned with the course's title.
// Returns when the learner has closed it.
void ShowMessage(const QString &text);
