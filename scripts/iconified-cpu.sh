#!/bin/bash
# What the game costs while nobody can see it: under a window manager
# (openbox) on a virtual display of its own, it starts the game, measures its
# processor time (all threads) shown in the menu, iconifies the window and
# measures again, then restores it and quits. Prints both as a share of one core.
# Usage: scripts/iconified-cpu.sh [build dir, default build] [seconds per measurement, default 30]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib/gameSession.sh
. "$root/scripts/lib/gameSession.sh"
build=$(cd "${1:-build}" && pwd)
seconds=${2:-30}
TIMEOUT=60

fail() {
    echo "iconified-cpu: $*" >&2
    exit 1
}

[ "${ICONIFIED_UNDER_XVFB:-}" = 1 ] || require_game "$build"
under_own_display ICONIFIED_UNDER_XVFB "$build" "$seconds"

game_pid=""
wm_pid=""
trap 'for pid in $game_pid $wm_pid; do kill -KILL "$pid" 2>/dev/null || true; done' EXIT
start_window_manager "$TIMEOUT" /dev/null || fail "openbox did not start"

cd "$build"
./zandrel >/dev/null 2>&1 &
game_pid=$!
window=$(find_game_window "$TIMEOUT") || fail "no game window"

# Processor ticks of the game, user and system, from /proc/PID/stat.
ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$game_pid/stat"; }
# Share of one core over the measured seconds, in per cent.
core_share() {
    local before after
    before=$(ticks)
    sleep "$seconds"  # the measurement itself
    after=$(ticks)
    awk -v used=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * used / hz / s }'
}

viewable() { xwininfo -id "$window" | grep -q IsViewable; }
shown=$(core_share)
xdotool windowminimize "$window"
hidden() { ! viewable; }
wait_for "$TIMEOUT" hidden || fail "openbox did not iconify the window"
iconified=$(core_share)
xdotool windowactivate "$window" 2>/dev/null || true
wait_for "$TIMEOUT" viewable || fail "the window was not restored"
echo "processor time over $seconds s, per cent of one core: shown in the menu $shown, iconified $iconified"
