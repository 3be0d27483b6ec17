// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Catches what the program writes on standard error, at the level of the file
// descriptor, so that reports printed with fprintf are caught as the learner's
// terminal would see them.
#pragma once

#include <QStringList>
#include <QTemporaryFile>

class StderrCapture
{
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    // Puts standard error back and returns the lines written meanwhile.
    QStringList finish();

private:
    QTemporaryFile file;
    int saved = -1;
};
