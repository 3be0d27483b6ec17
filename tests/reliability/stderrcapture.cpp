// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stderrcapture.h"

#include <cstdio>
#include <unistd.h>

StderrCapture::StderrCapture()
{
    if (!file.open())
        return;
    std::fflush(stderr);
    saved = ::dup(STDERR_FILENO);
    ::dup2(file.handle(), STDERR_FILENO);
}

StderrCapture::~StderrCapture()
{
    finish();
}

QStringList StderrCapture::finish()
{
    // Negative if the file never opened or an earlier call already finished.
    if (saved < 0)
        return {};
    // Buffered text must go out while the descriptor still leads to the file.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    saved = -1;
    // The duplicated descriptor shares this file's offset, which captured writes have moved.
    file.seek(0);
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
