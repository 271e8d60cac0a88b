#!/bin/bash
# What the game costs while nobody can see it: under a window manager
# (openbox) on a virtual display of its own, it starts the game, measures its
# processor time (all threads) shown in the menu, iconifies the window and
# measures again, then restores it and quits. Prints both as a share of one core.
# Usage: scripts/iconified-cpu.sh [build dir, default build] [seconds per measurement, default 30]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
seconds=${2:-30}
TIMEOUT=60

fail() {
    echo "iconified-cpu: $*" >&2
    exit 1
}

if [ "${ICONIFIED_UNDER_XVFB:-}" != 1 ]; then
    [ -x "$build/zandrel" ] || fail "no game in $build: cmake --build $build --target zandrel assets"
    ICONIFIED_UNDER_XVFB=1 exec "$root/scripts/with-xvfb.sh" bash "$0" "$build" "$seconds"
fi

pids=()
trap 'for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done' EXIT
wait_for() {
    local deadline=$((SECONDS + TIMEOUT))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

openbox >/dev/null 2>&1 &
pids+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for wm_ready || fail "openbox did not start"

cd "$build"
./zandrel >/dev/null 2>&1 &
game_pid=$!
pids+=("$game_pid")
find_window() { window=$(xdotool search --onlyvisible --name '^Zandrel$' 2>/dev/null | head -n1) && [ -n "$window" ]; }
wait_for find_window || fail "no game window"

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
wait_for hidden || fail "openbox did not iconify the window"
iconified=$(core_share)
xdotool windowactivate "$window" 2>/dev/null || true
wait_for viewable || fail "the window was not restored"
echo "processor time over $seconds s, per cent of one core: shown in the menu $shown, iconified $iconified"
