#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Miradole developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs one test program on a desktop of its own: a private X display with a window
# manager, and nothing on its clipboard, as a learner's desktop is after login.
# Both are started here and ended when the program ends, however it ends. With
# MIRADOLE_BARE_DISPLAY=1 there is no window manager: a bare display; with
# MIRADOLE_SCREEN_SIZE=WIDTHxHEIGHT the screen has that size (1280x1024 otherwise).
#
#   ondesktop.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

runtime=$(mktemp -d)
chmod 700 "$runtime"
display_pid=
manager_pid=
cleanup() {
    [ -n "$manager_pid" ] && kill "$manager_pid" 2>/dev/null && wait "$manager_pid" 2>/dev/null
    [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null && wait "$display_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

fail() {
    echo "ondesktop: $1" >&2
    cat "$runtime"/*.log >&2 2>/dev/null || true
    exit 1
}

# The display picks a free number itself, so runs side by side do not meet.
Xvfb -displayfd 3 -screen 0 "${MIRADOLE_SCREEN_SIZE:-1280x1024}x24" -nolisten tcp 3>"$runtime/display" \
    2>"$runtime/display.log" &
display_pid=$!
for _ in $(seq 100); do [ -s "$runtime/display" ] && break; sleep 0.1; done
[ -s "$runtime/display" ] || fail "the display did not start"

export DISPLAY=":$(cat "$runtime/display")"
export QT_QPA_PLATFORM=xcb
# The window manager and the program keep their files here, not in the home folder.
export XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$runtime" XDG_CACHE_HOME="$runtime"

# Ready once it has taken over the display: then it runs its start-up command.
if [ "${MIRADOLE_BARE_DISPLAY:-}" != 1 ]; then
    openbox --sm-disable --startup "touch $runtime/manager-ready" >"$runtime/manager.log" 2>&1 &
    manager_pid=$!
    for _ in $(seq 100); do [ -e "$runtime/manager-ready" ] && break; sleep 0.1; done
    [ -e "$runtime/manager-ready" ] || fail "the window manager did not start"
fi

status=0
"$@" || status=$?
exit $status
