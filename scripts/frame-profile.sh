#!/bin/bash
# Where a frame's processor time goes, all threads of the game included (the
# software rasterizer's threads run inside it): plays the game on a virtual
# display of its own with a scripted key loop, records a perf profile of the
# whole process for a stretch of busy play, and prints the shares by thread
# and by function. The menu can be profiled instead.
# Usage: scripts/frame-profile.sh [build dir, default build] [seconds, default 30] [play|menu, default play]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib/gameSession.sh
. "$root/scripts/lib/gameSession.sh"
build=$(cd "${1:-build}" && pwd)
seconds=${2:-30}
stretch=${3:-play}
TIMEOUT=60
TRANSITION_SECONDS=3
KEY_BATCH="a a space w space d d space k space l space"
SAMPLES_PER_SECOND=499
TOP_FUNCTIONS=40

fail() {
    echo "frame-profile: $*" >&2
    exit 1
}

if [ "${PROFILE_UNDER_XVFB:-}" != 1 ]; then
    if ! command -v perf >/dev/null; then
        # shellcheck source=scripts/lib/asRoot.sh
        . "$root/scripts/lib/asRoot.sh"
        as_root apt-get update -q && as_root apt-get install -y -q --no-install-recommends linux-perf ||
            fail "could not install perf (Debian's linux-perf)"
    fi
    require_game "$build"
fi
under_own_display PROFILE_UNDER_XVFB "$build" "$seconds" "$stretch"

game_pid=""
keys_pid=""
trap 'kill -KILL $game_pid $keys_pid 2>/dev/null || true' EXIT
cd "$build"
./zandrel >/dev/null 2>&1 &
game_pid=$!
window=$(find_game_window "$TIMEOUT") || fail "the game's window did not show"
sleep "$TRANSITION_SECONDS"  # the first frames and the loading behind them are not profiled
if [ "$stretch" = play ]; then
    keys "$(typed_keys "$INSPECTION_CODE") space"
    sleep "$TRANSITION_SECONDS"
    (while true; do keys "$KEY_BATCH" || true; done) &
    keys_pid=$!
fi

data="$build/frame-profile.data"
perf record -F "$SAMPLES_PER_SECOND" -o "$data" -p "$game_pid" -- sleep "$seconds" 2>/dev/null
echo "== $stretch, $seconds s: share of samples by thread"
perf report -i "$data" --no-children --sort comm --stdio 2>/dev/null | grep -v '^#' | grep -v '^$' | head -n 12
echo
echo "== by library"
perf report -i "$data" --no-children --sort dso --stdio 2>/dev/null | grep -v '^#' | grep -v '^$' | head -n 12
echo
echo "== by thread and function (top $TOP_FUNCTIONS)"
perf report -i "$data" --no-children --sort comm,dso,sym --stdio 2>/dev/null | grep -v '^#' |
    grep -v '^$' | head -n "$TOP_FUNCTIONS"
echo
echo "Profile: $data (perf report -i $data)"
