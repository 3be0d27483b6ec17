// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up time of a whole program, seen from outside on the X display: from the
// moment it is started to the moment its first window is on the screen, painted.
// The program is the one that ships, run as it is.
#pragma once

#include <QStringList>
#include <memory>

class DisplayWatch
{
public:
    // Connects to the display named by $DISPLAY; isOpen() says whether that worked.
    DisplayWatch();
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch &) = delete;
    DisplayWatch &operator=(const DisplayWatch &) = delete;

    bool isOpen() const;

    // Starts the program, waits for its first top-level window to be mapped and
    // painted, then ends it. Milliseconds from start to painted, or -1 on failure.
    double timeToFirstWindow(const QStringList &command);

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};
