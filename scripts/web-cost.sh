#!/bin/bash
# What the browser build costs (web/test/measure.mjs): the bytes the page
# fetches, served and compressed; the time from opening the page to the
# menu's first frame in headless Chromium, the first time and cached; frames
# a second and the browser's processor time per frame in busy play, the
# page's own thread against the desktop's main thread measured just before
# by scripts/frame-cost.sh (a short run); and the frames a second with the
# page's processor slowed four times.
#
#   scripts/web-cost.sh BUILD [seconds of play, default 60]
#   scripts/web-cost.sh --profile BUILD [seconds]   where the page's thread goes (sampling profile)
#
# The site is built (scripts/web.sh --build) from BUILD's assets into BUILD-web.
# WEB_COST_DESKTOP_SECONDS sets the desktop's play (default 30; 0 leaves the
# desktop out, as it does when BUILD has no game built).
set -euo pipefail
cd "$(dirname "$0")/.."

profile=()
if [ "${1:-}" = "--profile" ]; then
    profile=(--profile)
    shift
fi
if [ $# -lt 1 ]; then
    echo "usage: $0 [--profile] BUILD [seconds of play]" >&2
    exit 2
fi
assets=$(realpath "$1")
web_build=$(realpath -m "$1-web")
play_seconds=${2:-60}
desktop_seconds=${WEB_COST_DESKTOP_SECONDS:-30}

bash scripts/setup.sh develop >/dev/null  # Chromium, beside what web.sh installs

ZANDREL_ASSETS=$assets ZANDREL_WEB_BUILD=$web_build bash scripts/web.sh --build >/dev/null
# shellcheck source=scripts/lib/browserTools.sh
. scripts/lib/browserTools.sh
install_browser_tools

desktop_ms=""
if [ ${#profile[@]} -eq 0 ] && [ "$desktop_seconds" -gt 0 ] && [ -x "$assets/zandrel" ]; then
    report=$web_build/desktop-frame-cost.txt
    echo "The desktop first: scripts/frame-cost.sh $1 $desktop_seconds (report in $report)"
    ALSOFT_CONF=${ALSOFT_CONF:-$PWD/tests/silentAudio.conf} scripts/frame-cost.sh "$assets" "$desktop_seconds" >"$report" 2>&1 ||
        { tail -5 "$report" >&2; echo "web-cost: the desktop's measurement failed" >&2; exit 1; }
    # The busy play's frames in the probe's records: their main thread's
    # processor time, mean (as the page's figure is) and median.
    read -r play_from play_to < <(awk '/^Game, busy play from/ { print $5, $8; exit }' "$report")
    desktop_ms=$(awk -v from="$play_from" -v to="$play_to" '$1 == "frame" && $2 >= from && $2 <= to { sum += $4; n++ }
        END { if (n) printf "%.4f", sum / n * 1000 }' "$assets/frame-cost/game.txt")
    median_ms=$(awk '/^Game, busy play from/ { play = 1 } play && /main-thread CPU/ { print $3; exit }' "$report")
    echo "desktop busy play: main thread ${desktop_ms} ms of processor time per frame (mean; median $median_ms ms)"
fi
ZANDREL_SITE=$web_build/site ZANDREL_PLAY_SECONDS=$play_seconds ZANDREL_DESKTOP_MAIN_MS=$desktop_ms \
    node web/test/measure.mjs "${profile[@]}"
