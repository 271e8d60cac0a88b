#!/bin/bash
# Measures what a frame of the real game costs. Plays it under a virtual
# display of its own with a scripted key loop (drive, jump, turn the canon,
# shoot) long enough for several mountain hand-overs, while a preloaded probe
# (bench/frameCost) times every buffer swap; then times an empty window with
# one texture the same way and prints the figures of both: frame times, how
# many of the play's frames had a shaken camera (the probe sees the shake's
# tilt), the hand-over frames against their neighbours, start-up and peak
# memory.
# The car is made immune with the inspection code, typed in the menu, so the
# play never dies and the world scrolls exactly as the step sums say. The main
# menu is measured before play; then a second game is left to the rabbits,
# and its death menu is measured once it shows.
# Usage: scripts/frame-cost.sh [build dir, default build] [seconds of play, default 180]
# The build must be without sanitizers and have the game built in it.
# FRAME_COST_SCREEN=WIDTHxHEIGHT sets the virtual screen (default 1920x1080);
# FRAME_COST_FULL_SCREEN=1 plays both games full screen: a window manager
# (openbox) is started first, and F11 pressed once each window shows.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib/gameSession.sh
. "$root/scripts/lib/gameSession.sh"
build=$(cd "${1:-build}" && pwd)
play_seconds=${2:-180}
tools="$build/bench/frameCost"
work="$build/frame-cost"

WINDOW_TIMEOUT=60         # seconds for the window to show
TRANSITION_SECONDS=2      # menu to play
BASELINE_SECONDS=20
MENU_SECONDS=20           # of the main menu measured, and of the death menu
DEATH_TIMEOUT=300         # seconds for the rabbits to wreck the car
DEATH_ROLL_SECONDS=5      # the wreck rolling out before the death menu stands
# The death menu's title lights this share of a band across it (pixels both
# saturated and bright); play's sky, even with a balloon crossing, far less.
TITLE_BAND=600x60+340+90
TITLE_LIT_SHARE=0.25
BASELINE_TEXTURE=textures/BACKGROUND.png
QUIT_TIMEOUT=30           # seconds for Escape to bring the game back to the menu and out

fail() {
    echo "frame-cost: $*" >&2
    exit 1
}

if [ "${FRAME_COST_UNDER_XVFB:-}" != 1 ]; then
    require_game "$build"
    grep -q '^ZANDREL_SANITIZE:STRING=$' "$build/CMakeCache.txt" ||
        fail "$build is a sanitizer build; frame costs are measured in a normal one"
    built=$(cmake --build "$build" --target frameCostProbe frameCostBaseline frameCostReport -j 2 2>&1) ||
        { echo "$built" >&2; fail "could not build the measuring tools in $build"; }
    export XVFB_SCREEN="${FRAME_COST_SCREEN:-1920x1080}x24"
fi
under_own_display FRAME_COST_UNDER_XVFB "$build" "$play_seconds"

mkdir -p "$work"
cd "$build"
game_pid=""
wm_pid=""
trap '[ -z "$game_pid" ] || kill -KILL "$game_pid" 2>/dev/null || true; [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true' EXIT
full_screen=${FRAME_COST_FULL_SCREEN:-0}
read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ { split($2, size, "x"); print size[1], size[2] }')

now_us() { echo "${EPOCHREALTIME/./}"; }
# Microseconds as seconds with a decimal point.
as_seconds() { printf '%d.%06d' $(($1 / 1000000)) $(($1 % 1000000)); }

# Starts a program under the probe, recording into $1; sets game_pid, log and launch_us.
start_probed() {
    local records=$1
    shift
    log="$records.log"
    launch_us=$(now_us)
    LD_PRELOAD="$tools/libframeCostProbe.so" FRAME_COST_RECORDS="$records" FRAME_COST_LAUNCH_NS="${launch_us}000" \
        "$@" >"$log" 2>&1 &
    game_pid=$!
}

covers_screen() { xdotool getwindowgeometry --shell "$window" | grep -qx "WIDTH=$screen_width"; }

# Full screen only: F11, then wait until the window covers the screen.
enter_full_screen() {
    [ "$full_screen" = 1 ] || return 0
    keys F11
    wait_for "$WINDOW_TIMEOUT" covers_screen || fail "the window did not go full screen (log: $log)"
    grep -q "Fullscreen is not available" "$log" && fail "full screen refused (log: $log)"
    return 0
}

# A band given in the picture's pixels (WIDTHxHEIGHT+X+Y), in the window's:
# full screen scales the picture into the largest centred 16:9 rectangle.
window_band() {
    if [ "$full_screen" != 1 ]; then
        echo "$1"
        return
    fi
    awk -v band="$1" -v w="$screen_width" -v h="$screen_height" 'BEGIN {
        split(band, p, /[x+]/)
        scale = (w * 720 <= h * 1280) ? w / 1280 : h / 720
        left = int((w - 1280 * scale) / 2); top = int((h - 720 * scale) / 2)
        printf "%dx%d+%d+%d\n", p[1] * scale, p[2] * scale, left + p[3] * scale, top + p[4] * scale }'
}

# Runs the command after $1 (the seconds allowed) once a second until the
# program ends, then fails unless it ended with status 0.
end_with() {
    local deadline=$((SECONDS + $1))
    shift
    while running && [ "$SECONDS" -lt "$deadline" ]; do
        "$@" 2>/dev/null || true
        sleep 1
    done
    ! running || kill -KILL "$game_pid"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status (log: $log)"
}

if [ "$full_screen" = 1 ]; then
    start_window_manager "$WINDOW_TIMEOUT" "$work/openbox.log" || fail "openbox did not start (log: $work/openbox.log)"
fi
echo "Screen ${screen_width}x$screen_height, $([ "$full_screen" = 1 ] && echo "full screen" || echo "in the 1280x720 window")."
echo "Playing for $play_seconds s (started $(date -u +%H:%M:%S) UTC, load average $(cut -d" " -f1-3 /proc/loadavg))..."
start_probed "$work/game.txt" ./zandrel
window=$(find_game_window "$WINDOW_TIMEOUT") || fail "the game's window did not show (log: $log)"
wait_for_board "$WINDOW_TIMEOUT" || fail "the game printed no help board (log: $log)"
enter_full_screen
menu_from=$(as_seconds $(($(now_us) - launch_us)))
sleep "$MENU_SECONDS"
menu_to=$(as_seconds $(($(now_us) - launch_us)))
keys "$(typed_keys "$INSPECTION_CODE")"
keys space
play_from=$(as_seconds $(($(now_us) - launch_us + TRANSITION_SECONDS * 1000000)))
batch=0
deadline=$((SECONDS + TRANSITION_SECONDS + play_seconds))
while [ "$SECONDS" -lt "$deadline" ]; do
    running || fail "the game ended during play (log: $log)"
    keys "${KEY_BATCHES[batch % ${#KEY_BATCHES[@]}]}" || true
    batch=$((batch + 1))
done
play_to=$(as_seconds $(($(now_us) - launch_us)))
# The first Escape starts the way back to the menu, a later one quits there.
end_with "$QUIT_TIMEOUT" xdotool windowfocus --sync "$window" key Escape

title_lit() {
    local share
    share=$(import -window "$window" png:- 2>/dev/null | convert - -crop "$(window_band "$TITLE_BAND")" -colorspace HSB \
        -channel G,B -separate -evaluate-sequence Min -threshold 60% -format '%[fx:mean]' info: 2>/dev/null) ||
        return 1
    awk -v share="$share" -v least="$TITLE_LIT_SHARE" 'BEGIN { exit !(share >= least) }'
}
echo "A second game, hands off, until the rabbits wreck the car..."
start_probed "$work/death.txt" ./zandrel
window=$(find_game_window "$WINDOW_TIMEOUT") || fail "the game's window did not show (log: $log)"
wait_for_board "$WINDOW_TIMEOUT" || fail "the game printed no help board (log: $log)"
enter_full_screen
keys space
sleep "$TRANSITION_SECONDS"
deadline=$((SECONDS + DEATH_TIMEOUT))
until title_lit && sleep 1 && title_lit; do
    running && [ "$SECONDS" -lt "$deadline" ] || fail "the car was not wrecked within $DEATH_TIMEOUT s (log: $log)"
    sleep 1
done
sleep "$DEATH_ROLL_SECONDS"
death_from=$(as_seconds $(($(now_us) - launch_us)))
sleep "$MENU_SECONDS"
death_to=$(as_seconds $(($(now_us) - launch_us)))
# Escape on the death menu quits.
end_with "$QUIT_TIMEOUT" xdotool windowfocus --sync "$window" key Escape

echo "Baseline window for $BASELINE_SECONDS s..."
start_probed "$work/baseline.txt" "$tools/frameCostBaseline" "$BASELINE_TEXTURE" "$BASELINE_SECONDS"
end_with $((BASELINE_SECONDS + WINDOW_TIMEOUT)) true

echo
"$tools/frameCostReport" "$work/game.txt" "$play_from" "$play_to" "$work/baseline.txt" \
    "$menu_from" "$menu_to" "$work/death.txt" "$death_from" "$death_to"
echo
echo "Records: $work/game.txt, $work/death.txt, $work/baseline.txt. Load average now $(cut -d" " -f1-3 /proc/loadavg)."
echo "Timings are of this machine at this moment: other work running alongside lengthens them."
