// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/audioprocess.h"

int main(int argc, char *argv[])
{
    return AudioProcess::run(argc, argv);
}
