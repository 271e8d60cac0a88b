#!/bin/bash
# The Debian package, as a player gets it: builds it from the build tree with
# CPack, has lintian check it, checks its dependencies, its copyright file and
# changelog, and its desktop entry, metainfo and man page,
# unpacks it into a fresh folder (whose path holds a blank), then starts the
# installed launcher from another working directory under the test's display,
# sees the window and the help board, and quits with Escape.
# Usage: packageTest.sh BUILD_DIR [hardened]   (DISPLAY must name a running X server)
# With "hardened" (a tree built with the hardening flags), lintian must find
# the program hardened and stripped too.
set -euo pipefail

build=$(cd "$1" && pwd)
hardened=${2:-}
STARTUP_TIMEOUT=120  # seconds
TIMEOUT=60
BOARD_END="+ By: the Zandrel developers "
APP_ID=io.github.zandrel.Zandrel

work=$(readlink -f -- "$(mktemp -d "${TMPDIR:-/tmp}/zandrel package.XXXXXX")")
game_pid=""
strace_pid=""
run_pid=""
cleanup() {
    for pid in "$game_pid" "$strace_pid" "$run_pid"; do
        [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
pass() {
    echo "ok: $*"
}
# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# --- The package -----------------------------------------------------------
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack could not build the package"; }
debs=("$work"/out/zandrel_*.deb)
[ -f "${debs[0]}" ] || fail "no zandrel_*.deb in $(ls "$work/out")"
deb=${debs[0]}
pass "built $(basename "$deb")"

# Debian's own checker: no error and no warning; in a hardened tree no
# hardening finding and no unstripped section either. Every tag is shown.
lintian -I --pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian reports an error or a warning"; }
sed 's/^/lintian: /' "$work/lintian.log"
if [ "$hardened" = hardened ] &&
    grep -E ': (hardening-no-|binary-has-unneeded-section|unstripped-binary)' "$work/lintian.log"; then
    fail "the program is not hardened or not stripped"
fi
pass "lintian finds no error and no warning"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libglut libsoil1 libopengl0 libglx0 libopenal1 libsndfile1 libsdl2-2.0-0 libc6 libstdc++6; do
    [[ ", $depends" == *", $library"* ]] || fail "the package does not depend on $library"
done
pass "the dependencies name freeglut, OpenGL, SOIL, OpenAL, libsndfile and SDL2"

root="$work/installed root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"
# Debian's layout for games.
launcher="$usr/games/zandrel"
program="$usr/libexec/zandrel/zandrel"
data="$usr/share/games/zandrel"
for file in "$launcher" "$program" "$data/models/sphere.obj" "$data/models/mountain1.kernel" \
    "$usr/share/applications/$APP_ID.desktop" "$usr/share/metainfo/$APP_ID.metainfo.xml" \
    "$usr/share/icons/hicolor/scalable/apps/$APP_ID.svg" "$usr/share/icons/hicolor/256x256/apps/$APP_ID.png" \
    "$usr/share/man/man6/zandrel.6.gz" "$usr/share/doc/zandrel/copyright" "$usr/share/doc/zandrel/changelog.gz"; do
    [ -f "$file" ] || fail "the package lacks ${file#"$root"}"
done
[ -x "$launcher" ] && [ -x "$program" ] || fail "the launcher or the game is not executable"
# Every texture the build generated, no more, no less.
textures=$(find "$data/textures" -name '*.png' | wc -l)
built=$(find "$build/textures" -name '*.png' | wc -l)
[ "$textures" -eq "$built" ] || fail "the package holds $textures textures, not the build's $built"
sounds=$(find "$data/sounds" -name '*.wav' | wc -l)
[ "$sounds" -eq 13 ] || fail "the package holds $sounds sounds, not 13"
pass "the package holds the launcher, the game, its data and the desktop files"

# The copyright file names the licence the metainfo declares; the changelog's
# latest entry is the package's version.
license=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' "$usr/share/metainfo/$APP_ID.metainfo.xml")
[ -n "$license" ] || fail "the metainfo declares no licence"
grep -qxF "Files: *" "$usr/share/doc/zandrel/copyright" || fail "the copyright file has no paragraph for every file"
[ "$(sed -n '/^Files: \*$/,/^$/s/^License: //p' "$usr/share/doc/zandrel/copyright")" = "$license" ] ||
    fail "the copyright file does not name the licence $license for every file"
version=$(dpkg-deb -f "$deb" Version)
[ "$(zcat "$usr/share/doc/zandrel/changelog.gz" | head -n1 | cut -d' ' -f2)" = "($version)" ] ||
    fail "the changelog does not start with version $version"
pass "the copyright file names the licence $license and the changelog starts with $version"

# --- Desktop entry, icon, metainfo and man page -----------------------------
desktop-file-validate "$usr/share/applications/$APP_ID.desktop" || fail "desktop-file-validate"
grep -qx 'Categories=Game;ArcadeGame;' "$usr/share/applications/$APP_ID.desktop" || fail "desktop categories"
grep -qx "Icon=$APP_ID" "$usr/share/applications/$APP_ID.desktop" || fail "desktop icon name"
appstreamcli validate --no-net "$usr/share/metainfo/$APP_ID.metainfo.xml" || fail "appstreamcli validate"
[ "$(file -b --mime-type "$usr/share/icons/hicolor/scalable/apps/$APP_ID.svg")" = image/svg+xml ] || fail "the SVG icon"
file -b "$usr/share/icons/hicolor/256x256/apps/$APP_ID.png" | grep -q 'PNG image data, 256 x 256' || fail "the PNG icon"
lint=$(mandoc -T lint "$usr/share/man/man6/zandrel.6.gz" 2>&1) || { echo "$lint"; fail "mandoc -T lint"; }
[ -z "$lint" ] || { echo "$lint"; fail "mandoc -T lint has remarks"; }
page=$(MANWIDTH=80 man -l "$usr/share/man/man6/zandrel.6.gz" 2>&1) || { echo "$page"; fail "man -l"; }
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES; do
    grep -q "^$heading" <<<"$page" || fail "the man page has no $heading"
done
pass "desktop entry, icons, metainfo and man page are valid"

# --- The installed game, started from elsewhere ------------------------------
elsewhere="$work/somewhere else"
mkdir "$elsewhere"
touch "$work/before start"

# Through a link to the launcher and without a display, it finds the game,
# which fails with GLUT's message.
mkdir "$work/link"
ln -s "$launcher" "$work/link/zandrel"
if (cd "$elsewhere" && env -u DISPLAY "$work/link/zandrel" >"$work/no display.log" 2>&1); then
    fail "the game started without a display"
fi
grep -q "failed to open display" "$work/no display.log" || { cat "$work/no display.log"; fail "no GLUT message without a display"; }
pass "a link to the launcher starts the game"

log="$work/game.log"
argument="an argument with  blanks and a * star"
# In a pseudo-terminal, as from a terminal: the launcher passes everything on.
command=$(printf 'cd %q && exec %q %q' "$elsewhere" "$launcher" "$argument")
script -q -e -f -c "$command" /dev/null >"$log" 2>&1 </dev/null &
run_pid=$!
game_pid=""

# The game's process, once the launcher has become it: the one running the installed program.
find_game() {
    local pid
    for pid in $(pgrep -f -- "libexec/zandrel/zandrel"); do
        if [ "$(readlink "/proc/$pid/exe")" = "$program" ]; then
            game_pid=$pid
            return 0
        fi
    done
    return 1
}
find_window() {
    window=$(xdotool search --onlyvisible --name '^Zandrel$' 2>/dev/null | head -n1)
    [ -n "$window" ] || { kill -0 "$run_pid" 2>/dev/null || { cat "$log"; fail "the game ended early"; }; false; }
}
window=""
wait_for "$STARTUP_TIMEOUT" find_window || { cat "$log"; fail "no window titled Zandrel"; }
wait_for "$TIMEOUT" find_game || fail "no game process"
pass "window $window titled Zandrel"

board_printed() { grep -qF -- "$BOARD_END" "$log"; }
wait_for "$TIMEOUT" board_printed || { cat "$log"; fail "no help board on standard output"; }
grep -qF -- "+------------- KEYBOARD KEYS -------------+ " "$log" || fail "the help board has no head"
pass "the help board is printed to a terminal"

# The launcher became the game: it runs in the data folder with the argument.
[ "$(readlink "/proc/$game_pid/cwd")" = "$data" ] || fail "the game does not run in its data folder"
[ "$(readlink "/proc/$game_pid/exe")" = "$program" ] || fail "the launcher did not become the game"
tr '\0' '\n' <"/proc/$game_pid/cmdline" | grep -qxF -- "$argument" || fail "the argument did not reach the game"
if grep -E "Could not load|cannot be opened|TriMesh::LOAD|SoundBoard: .*sounds/" "$log"; then
    fail "the game could not load its files"
fi
pass "the game runs in its data folder with every file and the argument"

# Escape in the menu quits; a key may be missed while the window maps, so
# repeat it until the game ends.
game_ended() {
    kill -0 "$game_pid" 2>/dev/null || return 0
    xdotool windowfocus --sync "$window" key Escape 2>/dev/null || true
    ! kill -0 "$game_pid" 2>/dev/null
}
wait_for "$TIMEOUT" game_ended || { cat "$log"; fail "Escape did not end the game"; }
status=0
wait "$run_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || { cat "$log"; fail "the game exited with $status"; }
pass "Escape in the menu ends the game with status 0"

# It wrote nothing: neither where it was started nor where it is installed.
[ -z "$(ls -A "$elsewhere")" ] || fail "the game wrote into its working directory"
written=$(find "$root" -newer "$work/before start" -print)
[ -z "$written" ] || { echo "$written"; fail "the game wrote into its installation"; }
pass "the game wrote nothing"

# --- Without a terminal, as from the desktop's menu -------------------------
# Standard output is a pipe to the session's log: the launcher leaves out the
# board but passes every other line as it comes, here a missing picture's
# message; a SIGTERM from the session ends the game as if started directly.
rm "$data/textures/MOON.png"
pipe_log="$work/pipe.log"
(cd "$elsewhere" && { status=0; "$launcher" || status=$?; echo "$status" >"$work/pipe status"; } | cat >"$pipe_log") &
run_pid=$!
wait_for "$STARTUP_TIMEOUT" find_window || { cat "$pipe_log"; fail "no window with output to a pipe"; }
wait_for "$TIMEOUT" find_game || fail "no game process"
missing_reported() { grep -qF -- "ERROR: Could not load Texture Index 3 " "$pipe_log"; }
wait_for "$TIMEOUT" missing_reported || { cat "$pipe_log"; fail "the missing picture's message did not pass"; }
# The board is still printed, at the game's end of the pipe.
strace -qq -e trace=write -s 100 -o "$work/writes" -p "$game_pid" &
strace_pid=$!
boards_written() {
    local boards
    boards=$(grep -c 'By: the Zandrel developers' "$work/writes" 2>/dev/null || true)
    [ "${boards:-0}" -ge 3 ]
}
wait_for "$TIMEOUT" boards_written || fail "the game printed no board"
kill "$strace_pid" 2>/dev/null || true
wait "$strace_pid" 2>/dev/null || true
strace_pid=""
kill -TERM "$game_pid"
wait "$run_pid" || true
game_pid=""
[ "$(cat "$work/pipe status")" = 143 ] || fail "the launcher returned $(cat "$work/pipe status"), not the game's 143 from SIGTERM"
if grep -E '^$|^[|+].*[|+] $|^\+ (Fps|Score|By):' "$pipe_log" | head -n3 | grep -q .; then
    head -n30 "$pipe_log"
    fail "board lines reached the pipe"
fi
pass "without a terminal the board is left out, messages pass and SIGTERM ends the game with 143"
