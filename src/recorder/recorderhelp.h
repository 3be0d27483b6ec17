// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The recorder's Help and About: how to record, where the teacher's recordings are
// kept, that the course plays them instead of its own, and how to remove them,
// since removing the course's package leaves them in place. Each opens in a
// window of its own over the recorder, which stays usable.
#pragma once

class QWidget;

namespace RecorderHelp {

void showHelp(QWidget *recorder);
void showAbout(QWidget *recorder);

} // namespace RecorderHelp
