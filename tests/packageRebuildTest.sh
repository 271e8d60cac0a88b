#!/bin/bash
# The Debian package rebuilt as a player would, and compared byte for byte.
# Packs the package of the given build tree, then configures and builds the
# same sources a second time in another folder, as scripts/install.sh does
# (no tests, only what the package holds), with another umask, time zone,
# locale and clock (faketime), and packs that too: the two packages must be
# identical (on a difference diffoscope's report is printed), and dated to
# the last commit. The second build has only the programs of the players'
# packages (scripts/debian-packages-play.txt, with Debian's required packages
# and what they depend on) on its PATH; every file its configure, build and
# packing open or run, and every file its game maps once started as
# scripts/play.sh starts it, must belong to one of those packages.
# Usage: packageRebuildTest.sh SOURCE_DIR BUILD_DIR   (DISPLAY must name a running X server)
# KEEP_WORK=1 keeps the test's folder (both packages, the traces) for a look.
set -euo pipefail
export LC_ALL=C  # the test's own sorting and joining

source_dir=$(cd "$1" && pwd)
first_build=$(cd "$2" && pwd)
STARTUP_TIMEOUT=120  # seconds
TIMEOUT=60
# The second build's surroundings, each unlike the first's.
SECOND_UMASK=0077
SECOND_TZ=XYZ-14:00         # 14 hours east of UTC, without the zone files
SECOND_LOCALE=de_DE.UTF-8   # decimal commas, German collation; built below
SECOND_CLOCK=+1000d         # faketime: a thousand days ahead

# shellcheck source=../scripts/lib/gameSession.sh
. "$source_dir/scripts/lib/gameSession.sh"

work=$(readlink -f -- "$(mktemp -d "${TMPDIR:-/tmp}/zandrel-rebuild.XXXXXX")")
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
pass() {
    echo "ok: $*"
}
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$first_build/CMakeCache.txt"; }

# --- The players' packages ---------------------------------------------------
# Installed packages reached from the play list and Debian's required
# packages through Depends and Pre-Depends, taking for each dependency the
# first alternative that is installed (directly or as a virtual package), as
# apt would on a fresh machine.
dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Essential}\t${Priority}\t${Provides}\t${Pre-Depends}, ${Depends}\n' |
    awk -F'\t' '$1 ~ /^ii/' >"$work/installed"
sed -e 's/#.*//' "$source_dir/scripts/debian-packages-play.txt" | awk 'NF { print $1 }' >"$work/play list"
awk -F'\t' '
    function bare(name) { sub(/[ \t]*\(.*/, "", name); sub(/:.*/, "", name); gsub(/[ \t]/, "", name); return name }
    function take(name) { if (!(name in closure)) { closure[name] = 1; queue[++last] = name } }
    FNR == NR { if (NF) wanted[$1] = 1; next }
    {
        installed[$2] = 1
        depends[$2] = $6
        n = split($5, provided, ",")
        for (i = 1; i <= n; i++) { name = bare(provided[i]); if (name != "" && !(name in provider)) provider[name] = $2 }
        if ($3 == "yes" || $4 == "required") wanted[$2] = 1
    }
    END {
        for (name in wanted) {
            if (!(name in installed)) { print "not installed: " name > "/dev/stderr"; missing = 1 }
            else take(name)
        }
        for (i = 1; i <= last; i++) {
            groups = split(depends[queue[i]], group, ",")
            for (g = 1; g <= groups; g++) {
                alternatives = split(group[g], alternative, "|")
                for (a = 1; a <= alternatives; a++) {
                    name = bare(alternative[a])
                    if (name in installed) { take(name); break }
                    if (name in provider) { take(provider[name]); break }
                }
            }
        }
        for (name in closure) print name
        exit missing
    }' "$work/play list" "$work/installed" | sort >"$work/players' packages" ||
    fail "a package of the play list is not installed (scripts/setup.sh play)"

# Every file dpkg knows, with its package. Debian 12 has /bin, /sbin and /lib
# inside /usr, while packages may name either: both sides drop the /usr.
same_place() { sed -E 's:^/usr/(bin|sbin|lib[^/]*)/:/\1/:'; }
for list in /var/lib/dpkg/info/*.list; do
    package=${list##*/}
    package=${package%.list}
    sed "s|\$|\t${package%%:*}|" "$list"
done | same_place | sort -t$'\t' -k1,1 -u >"$work/owners"
pass "$(wc -l <"$work/players' packages") packages: the play list's, Debian's required ones and what they depend on"

# Only their programs on the PATH (alternatives' links followed to them).
mkdir "$work/bin"
find /usr/local/bin /usr/bin /usr/sbin -maxdepth 1 ! -type d -perm -u+x -print 2>/dev/null | sort >"$work/programs"
tr '\n' '\0' <"$work/programs" | xargs -0 readlink -m -- | same_place | paste - "$work/programs" |
    sort -t$'\t' -k1,1 | join -t$'\t' - "$work/owners" |
    awk -F'\t' 'FNR == NR { keep[$1] = 1; next } $3 in keep { print $2 }' "$work/players' packages" - |
    while IFS= read -r program; do ln -sf "$program" "$work/bin/${program##*/}"; done
for tool in cmake c++ make pkg-config git file dpkg-shlibdeps; do
    [ -x "$work/bin/$tool" ] || fail "the play list brings no $tool"
done
pass "$(find "$work/bin" -mindepth 1 | wc -l) programs on the second build's PATH"

# "package<TAB>file" for each file named in the file $1 (absolute paths, links
# followed too) that a package owns. Left out: folders (a folder listed is no
# file used), the build's own files and caches (no package owns them), and
# what the tools read of whatever is installed: every library path setting
# (/etc/ld.so.conf.d, read by the linker and dpkg-shlibdeps) and the
# libraries of other ABIs (/lib32, /libx32), which dpkg-shlibdeps opens while
# looking for the program's.
owners_of() {
    grep -v -E '^(/usr)?/(etc/ld\.so\.conf\.d|lib32|libx32)/' "$1" | sort -u | tr '\n' '\0' |
        { xargs -0 -r stat -L --printf '%F\t%n\n' 2>/dev/null || true; } |
        awk -F'\t' '$1 != "directory" { print $2 }' >"$1.used"
    { cat "$1.used" && tr '\n' '\0' <"$1.used" | xargs -0 -r realpath -m --; } |
        same_place | sort -u | join -t$'\t' - "$work/owners" | awk -F'\t' '{ print $2 "\t" $1 }' | sort -u
}
# Fails naming each package outside the players' ones, with one of its files.
# The test's own tools are left out: faketime, preloaded into the traced
# programs, and the second locale's files from locales.
check_players_packages() {
    local what=$1 files=$2 strangers
    owners_of "$files" >"$files.owners"
    strangers=$(cut -f1 "$files.owners" | sort -u | comm -23 - "$work/players' packages" | grep -vx -e libfaketime -e locales || true)
    if [ -n "$strangers" ]; then
        awk -F'\t' 'FNR == NR { stranger[$1] = 1; next } ($1 in stranger) && !seen[$1]++ { print $1 ": " $2 }' \
            <(echo "$strangers") "$files.owners"
        fail "$what used files of packages the play list does not bring"
    fi
    pass "$what used only the players' packages ($(cut -f1 "$files.owners" | sort -u | wc -l) of them)"
}

# --- Two builds of the package ----------------------------------------------
unset SOURCE_DATE_EPOCH
(umask 0022 && TZ=UTC0 LC_ALL=C.UTF-8 cpack -G DEB --config "$first_build/CPackConfig.cmake" -B "$work/first") \
    >"$work/first.log" 2>&1 || { cat "$work/first.log"; fail "cpack could not pack the first build"; }
first=("$work"/first/zandrel_*.deb)
[ -f "${first[0]}" ] || fail "no package from the first build"
pass "packed the first build, $first_build"

# The second locale, built from Debian's sources of locales into the test's folder.
locale_env=(LC_ALL="$SECOND_LOCALE")
mkdir "$work/locale"
if localedef -i "${SECOND_LOCALE%%.*}" -f UTF-8 "$work/locale/$SECOND_LOCALE" >"$work/localedef.log" 2>&1 ||
    [ -e "$work/locale/$SECOND_LOCALE/LC_CTYPE" ]; then
    locale_env+=(LOCPATH="$work/locale")
else
    cat "$work/localedef.log"
    fail "could not build the locale $SECOND_LOCALE (package locales)"
fi

second_build="$work/elsewhere/a deeper/folder/build"
mkdir -p "$second_build"
configure=(cmake -S "$source_dir" -B "$second_build"
    -DCMAKE_BUILD_TYPE="$(cache_value CMAKE_BUILD_TYPE)" -DZANDREL_WERROR="$(cache_value ZANDREL_WERROR)"
    -DZANDREL_HARDENING="$(cache_value ZANDREL_HARDENING)"
    -DCMAKE_C_COMPILER="$(cache_value CMAKE_C_COMPILER)" -DCMAKE_CXX_COMPILER="$(cache_value CMAKE_CXX_COMPILER)"
    -DCMAKE_C_FLAGS="$(cache_value CMAKE_C_FLAGS)" -DCMAKE_CXX_FLAGS="$(cache_value CMAKE_CXX_FLAGS)"
    -DBUILD_TESTING=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON)
build=(cmake --build "$second_build" --target packageFiles -j "$(nproc)")
pack=(cpack -G DEB --config "$second_build/CPackConfig.cmake" -B "$work/second")
# Every file opened or run is traced, with the clock moved for everything
# and nothing of the test's environment but HOME.
traced() {
    env -i HOME="$HOME" PATH="$work/bin" TZ="$SECOND_TZ" "${locale_env[@]}" \
        /usr/bin/faketime -f "$SECOND_CLOCK" /usr/bin/strace -f --seccomp-bpf -qq -s 4096 \
        -e trace=execve,open,openat -e status=successful -o "$work/trace.$1" -- "${@:2}"
}
started=$SECONDS
(
    umask "$SECOND_UMASK"
    traced clock date +%Y >"$work/faked year" &&
        traced configure "${configure[@]}" && traced build "${build[@]}" && traced pack "${pack[@]}"
) >"$work/second.log" 2>&1 || { cat "$work/second.log"; fail "the second build failed"; }
second=("$work"/second/zandrel_*.deb)
[ -f "${second[0]}" ] || fail "no package from the second build"
[ "$(cat "$work/faked year")" != "$(date +%Y)" ] || fail "faketime did not move the second build's clock"
pass "built and packed the second build in $((SECONDS - started)) s, in $second_build: umask $SECOND_UMASK, TZ=$SECOND_TZ, LC_ALL=$SECOND_LOCALE, clock $SECOND_CLOCK"

if ! cmp "${first[0]}" "${second[0]}"; then
    if command -v diffoscope >/dev/null; then
        # Cut at 200 kB: a program's disassembly can run to megabytes.
        diffoscope --text - --no-progress --max-text-report-size 200000 "${first[0]}" "${second[0]}" || true
    fi
    fail "the two builds' packages differ"
fi
pass "the two packages are identical ($(sha256sum <"${first[0]}" | cut -c1-16)...)"

# Dated to the last commit, where git can tell it.
if commit_epoch=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null); then
    expected=$(TZ=UTC0 date -d "@$commit_epoch" '+%Y-%m-%d %H:%M:%S')
    dates=$(dpkg-deb --fsys-tarfile "${first[0]}" | TZ=UTC0 tar -tv --full-time | awk '{ print $4 " " $5 }' | sort -u)
    [ "$dates" = "$expected" ] || fail "the package's files are dated $dates, not the last commit's $expected"
    pass "every file is dated to the last commit, $expected UTC"
fi

# --- Only the players' packages --------------------------------------------
# The absolute paths the traced programs ran or opened; but what binutils'
# archivers open beside the build's objects is every linker plugin installed
# (clang's among them), so only their programs count.
awk '
    !match($0, /^[0-9]+ +(execve|open|openat)\((AT_FDCWD, )?"\//) { next }
    {
        rest = substr($0, index($0, "\"") + 1)
        path = substr(rest, 1, index(rest, "\"") - 1)
        if ($2 ~ /^execve/) {
            n = split(path, part, "/")
            archiver[$1] = part[n] ~ /^(gcc-)?(ar|ranlib|nm)(-[0-9]+)?$/
        } else if (archiver[$1]) {
            next
        }
        print path
    }' "$work"/trace.* >"$work/build files"
if [ ! -s "$work/build files" ]; then
    for trace in "$work"/trace.*; do
        echo "$trace: $(wc -l <"$trace") lines"
        head -n 3 "$trace"
    done
    fail "the trace of the second build is empty"
fi
check_players_packages "the second build" "$work/build files"

# The game of the second build, started as scripts/play.sh does, from its tree.
log="$work/game.log"
(cd "$second_build" && exec ./zandrel) >"$log" 2>&1 &
game_pid=$!
window=$(find_game_window "$STARTUP_TIMEOUT") || { cat "$log"; fail "no window titled Zandrel"; }
wait_for_board "$TIMEOUT" || { cat "$log"; fail "no help board from the second build's game"; }
# Every library and data file it has mapped, the drivers it loaded included.
awk '$6 ~ /^\// { print $6 }' "/proc/$game_pid/maps" >"$work/game files"
game_ended() {
    running || return 0
    xdotool windowfocus --sync "$window" key Escape 2>/dev/null || true
    ! running
}
wait_for "$TIMEOUT" game_ended || { cat "$log"; fail "Escape did not end the game"; }
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || { cat "$log"; fail "the second build's game exited with $status"; }
pass "the second build's game starts, shows its window and board, and quits"
check_players_packages "the game" "$work/game files"
