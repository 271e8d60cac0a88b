# shellcheck shell=bash disable=SC2034,SC2154
# (The values are for the scripts that source this; game_pid and log are theirs.)
# The real game played from a script on a virtual display of its own: what
# scripts/soak.sh, frame-cost.sh, frame-profile.sh and iconified-cpu.sh share.
# Sourced, not run. The script defines fail (print, exit 1) and, where it
# waits for the board or sends keys, sets game_pid, log and window.

session_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

GAME_WINDOW_NAME='^Zandrel$'
BOARD_END="By: the Zandrel developers"  # the help board's last line
# Typed in the menu it keeps the car alive; in capitals its letters do nothing else (m would mute).
INSPECTION_CODE=LETMESEEBEHINDIT
KEY_DELAY_MS=90  # between the keys of one batch
# Batches of game keys sent in turn during play: a/d drive, w jumps, k/l turn the canon, space shoots.
KEY_BATCHES=(
    "a a space w space d d space"
    "k space space l space d w space"
    "a space l l space k space d"
    "w space a space d space k l"
)

# Runs the calling script again, with the arguments given, under a virtual
# display of its own (scripts/with-xvfb.sh) unless the variable named by $1
# says it already runs there; returns only then.
under_own_display() {
    local guard=$1
    shift
    [ "${!guard:-}" = 1 ] && return 0
    export "$guard=1"
    exec "$session_root/scripts/with-xvfb.sh" bash "$0" "$@"
}

require_game() {
    [ -x "$1/zandrel" ] || fail "no game in $1: cmake --build $1 --target zandrel assets"
}

# Runs the command after $1 (the seconds allowed) every 0.2 s until it succeeds; fails when time runs out.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

running() { [ -r "/proc/$game_pid/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$game_pid/status"; }

# Prints the id of the game's window once it shows, within $1 seconds.
find_game_window() {
    timeout "$1" xdotool search --sync --onlyvisible --name "$GAME_WINDOW_NAME" | head -n1
}

# The first help board shows that the game's main loop runs and takes keys;
# false when the game ends or $1 seconds pass first.
board_shown() { grep -qF "$BOARD_END" "$log"; }
board_or_ended() { board_shown || ! running; }
wait_for_board() { wait_for "$1" board_or_ended && board_shown; }

# Sends the keys (xdotool key names, words of the arguments) to the game's window.
keys() {
    # shellcheck disable=SC2048,SC2086  # a batch is a list of key names
    xdotool windowfocus --sync "$window" key --delay "$KEY_DELAY_MS" $*
}

# The key names that type the word letter by letter.
typed_keys() { echo "$1" | sed 's/./& /g'; }

# Starts openbox, its output to $2, and waits up to $1 seconds for it to
# manage the display; sets wm_pid.
start_window_manager() {
    openbox >"$2" 2>&1 &
    wm_pid=$!
    wait_for "$1" window_manager_up
}
window_manager_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
