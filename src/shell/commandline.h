// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A program's command line, read before the toolkit starts so that it needs no
// display: --help and --version are answered, an argument the program does not know
// is refused, and a start without a display to show the windows on ends with one
// plain line instead of the toolkit's abort. The toolkit's own options (-platform,
// -display, -style...) are left for it. The course and the recorder share it, each
// with its own name and usage.
#pragma once

#include <optional>

namespace CommandLine {

struct Program
{
    const char *name;        // as typed in a terminal; begins the version line and every message
    const char *description; // the usage's second line: what the program is and does
};

// The exit status when the program is to end here, nothing when the windows may open.
std::optional<int> handle(const Program &program, int argc, char *argv[]);

} // namespace CommandLine
