#!/bin/bash
# Plays the real game for a long while under a virtual display of its own with
# a scripted key loop (drive, jump, turn the canon, shoot; the Spaces among
# the keys also lead from the death menu back to the menu and into a new
# game), samples its resident memory every 10 s, then quits with Escape.
# Fails when the memory grew by the limit (5 % unless given) or more from the
# 1-minute sample to the end, when the game crashed or printed a sanitizer
# report, or when it did not end with status 0 on Escape. Long runs also
# print the mean of the five minutes after the first against that of the last
# five, which the swings of single samples (live effects come and go) do not
# move much.
# Works on normal, ASan+UBSan and TSan builds (the sanitizer options are the
# test suite's, with its suppressions). In sanitizer builds the growth is
# printed but not judged: the sanitizers keep freed memory and thread history
# on purpose.
# Usage: scripts/soak.sh [build dir, default build] [minutes, default 30] [growth limit in %, default 5]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib/gameSession.sh
. "$root/scripts/lib/gameSession.sh"
build=$(cd "${1:-build}" && pwd)
minutes=${2:-30}
growth_limit_percent=${3:-5}

SAMPLE_SECONDS=10
REFERENCE_SAMPLE_SECONDS=60  # growth is counted from the sample taken then
WINDOW_TIMEOUT=120           # seconds; sanitizer builds start slowly
QUIT_TIMEOUT=120             # seconds for Escape to reach the menu and the game to end
SANITIZER_REPORT='ERROR: [A-Za-z]*Sanitizer|runtime error:|WARNING: ThreadSanitizer'

fail() {
    echo "soak: FAIL: $*" >&2
    exit 1
}

[ "${SOAK_UNDER_XVFB:-}" = 1 ] || require_game "$build"
under_own_display SOAK_UNDER_XVFB "$build" "$minutes" "$growth_limit_percent"

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt" 2>/dev/null || true; }

# The sanitizer options of the test suite, and the preloads the build chose
# for its tests (tests/support/CMakeLists.txt).
# shellcheck source=tests/sanitizer/options.sh
. "$root/tests/sanitizer/options.sh"
sanitize=$(cache_value ZANDREL_SANITIZE)
preload=$(cache_value ZANDREL_SANITIZER_PRELOAD)

# The game's output, kept only when the soak fails.
work=$(mktemp -d "${TMPDIR:-/tmp}/zandrel-soak.XXXXXX")
log="$work/game.log"
game_pid=""
trap '[ -z "$game_pid" ] || kill -KILL "$game_pid" 2>/dev/null || true' EXIT

rss_kb() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$game_pid/status" 2>/dev/null; }

echo "Soak of $build${sanitize:+ ($sanitize)} for $minutes min, started $(date -u +%H:%M:%S) UTC"
cd "$build"
LD_PRELOAD="$preload" ./zandrel >"$log" 2>&1 &
game_pid=$!
started=$SECONDS
window=$(find_game_window "$WINDOW_TIMEOUT") || fail "the game's window did not show (log: $log)"
wait_for_board "$WINDOW_TIMEOUT" || fail "the game printed no help board (log: $log)"
keys space 2>/dev/null || true

samples=()
next_sample=$SAMPLE_SECONDS
batch=0
end=$((started + minutes * 60))
echo "Resident memory (VmRSS):"
while [ "$SECONDS" -lt "$end" ]; do
    running || break
    keys "${KEY_BATCHES[batch % ${#KEY_BATCHES[@]}]}" 2>/dev/null || true
    batch=$((batch + 1))
    if [ $((SECONDS - started)) -ge "$next_sample" ]; then
        rss=$(rss_kb)
        [ -n "$rss" ] || break
        samples+=("$next_sample $rss")
        printf '  %4d s  %8.1f MB\n' "$next_sample" "$(awk -v kb="$rss" 'BEGIN { print kb / 1024 }')"
        next_sample=$((next_sample + SAMPLE_SECONDS))
    fi
done

crashed=""
running || crashed="the game ended by itself after $((SECONDS - started)) s"
deadline=$((SECONDS + QUIT_TIMEOUT))
while [ -z "$crashed" ] && running && [ "$SECONDS" -lt "$deadline" ]; do
    # The first Escape leads back to the menu (after its transition), a later one quits there.
    keys Escape 2>/dev/null || true
    sleep 1
done
! running || kill -KILL "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""

growth=$(printf '%s\n' "${samples[@]}" | awk -v from="$REFERENCE_SAMPLE_SECONDS" '
    $1 == from { reference = $2 } { last = $2 }
    END { if (reference) printf "%.2f", (last - reference) * 100 / reference }')
# Five-minute means, when the run is long enough for the two not to overlap.
trend=$(printf '%s\n' "${samples[@]}" | awk -v from="$REFERENCE_SAMPLE_SECONDS" -v span=300 '
    { t[NR] = $1; kb[NR] = $2 }
    END {
        if (NR == 0 || t[NR] < from + 2 * span) exit
        for (i = 1; i <= NR; ++i) {
            if (t[i] >= from && t[i] < from + span) { early += kb[i]; ne++ }
            if (t[i] > t[NR] - span) { late += kb[i]; nl++ }
        }
        printf "%.1f MB, then %.1f MB over the last five: %+.2f %%", early / ne / 1024, late / nl / 1024,
               (late / nl - early / ne) * 100 / (early / ne)
    }')

echo
failures=()
[ -z "$crashed" ] || failures+=("$crashed (status $status)")
[ -n "$crashed" ] || [ "$status" -eq 0 ] || failures+=("the game did not end with status 0 on Escape (status $status)")
if grep -qE "$SANITIZER_REPORT" "$log"; then
    failures+=("the game printed a sanitizer report (above)")
    grep -E -m1 -A80 "$SANITIZER_REPORT" "$log" >&2 || true
fi
if [ -n "$growth" ] && [ -n "$sanitize" ]; then
    echo "RSS growth from the ${REFERENCE_SAMPLE_SECONDS} s sample to the end: $growth % (not judged under $sanitize)"
elif [ -n "$growth" ]; then
    echo "RSS growth from the ${REFERENCE_SAMPLE_SECONDS} s sample to the end: $growth % (limit $growth_limit_percent %)"
    awk -v g="$growth" -v limit="$growth_limit_percent" 'BEGIN { exit !(g < limit) }' ||
        failures+=("resident memory grew by $growth %")
else
    echo "RSS growth: no ${REFERENCE_SAMPLE_SECONDS} s sample (run of less than a minute)"
fi
[ -z "$trend" ] || echo "RSS mean of the five minutes after the first: $trend"
for failure in "${failures[@]}"; do echo "soak: FAIL: $failure" >&2; done
if [ "${#failures[@]}" -ne 0 ]; then
    echo "soak: the game's output is kept in $log" >&2
    exit 1
fi
rm -rf "$work"
echo "soak: passed ($minutes min, exit status 0, no sanitizer report)"
