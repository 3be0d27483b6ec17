#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Miradole developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs one test program as a user who is not root, for what root is never refused:
# a read-only file or folder. Run by root, it runs a copy of the program that any
# user can read as nobody, with a home of its own; run by anyone else, it runs the
# program as they are.
#
#   asuser.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

program=$1
shift
if [ "$(id -u)" -ne 0 ]; then
    exec "$program" "$@"
fi

place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT
chmod 755 "$place"
cp "$program" "$place/"
mkdir "$place/home"
chown nobody "$place/home"
runuser -u nobody -- env HOME="$place/home" "$place/$(basename "$program")" "$@"
