#!/bin/bash
# scripts/setup.sh asks for the packages of its lists and nothing else: with
# "play" the play list's, with "web" the play and web lists', with "develop"
# (and by default) all three lists'; no package is on two lists; only
# those reported missing are installed, without recommended packages, as root
# directly or through sudo; nothing when every one is installed. apt-get,
# dpkg-query, sudo and id are stand-ins first on PATH that record how they
# were called, so nothing is installed. The cases run under bash, as the
# scripts call it, and under sh, as its first line says.
# Usage: setupScriptTest.sh SOURCE_DIR
set -euo pipefail

source_dir=$(cd "$1" && pwd)
setup=$source_dir/scripts/setup.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/zandrel-setup.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The stand-ins. dpkg-query reports a package installed when it is a word of
# $FAKE_INSTALLED, else fails as dpkg-query does for an unknown package (with
# builtins only: setup.sh calls it once a package); sudo runs its command
# with the user id 0; id -u says $FAKE_UID.
fakes=$work/bin
mkdir -p "$fakes"
cat >"$fakes/dpkg-query" <<'EOF'
#!/bin/sh
for pkg; do :; done
echo "$pkg" >>"$FAKE_LOG/queried"
case " $FAKE_INSTALLED " in
    *" $pkg "*) printf 'install ok installed' ;;
    *)
        echo "dpkg-query: no packages found matching $pkg" >&2
        exit 1
        ;;
esac
EOF
cat >"$fakes/apt-get" <<'EOF'
#!/bin/sh
line="apt-get $* (uid $FAKE_UID)"
[ "$1" = install ] && line="$line DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-}"
echo "$line" >>"$FAKE_LOG/calls"
EOF
cat >"$fakes/sudo" <<'EOF'
#!/bin/sh
echo "sudo $*" >>"$FAKE_LOG/calls"
FAKE_UID=0 exec "$@"
EOF
cat >"$fakes/id" <<'EOF'
#!/bin/sh
[ "$1" = -u ] && echo "$FAKE_UID" && exit 0
echo "id: only -u is stood in for" >&2
exit 1
EOF
chmod +x "$fakes"/*

# A list's packages, one a line, read as a person reads the list.
packages() { grep -h -v -e '^#' -e '^[[:space:]]*$' "$@"; }
PLAY=$(packages "$source_dir/scripts/debian-packages-play.txt")
WEB=$(packages "$source_dir/scripts/debian-packages-play.txt" "$source_dir/scripts/debian-packages-web.txt")
BOTH=$(packages "$source_dir/scripts/debian-packages-play.txt" "$source_dir/scripts/debian-packages-web.txt" \
    "$source_dir/scripts/debian-packages-develop.txt")
if [ -z "$PLAY" ] || [ "$PLAY" = "$WEB" ] || [ "$WEB" = "$BOTH" ]; then
    echo "FAIL: the package lists read empty or alike" >&2
    exit 1
fi
# Each package on one list only: develop's set is the others' and its own.
twice=$(echo "$BOTH" | sort | uniq -d)
[ -z "$twice" ] || fail "on two lists: $(echo "$twice" | tr '\n' ' ')"

# What apt-get is called with to install PACKAGES (a list, one a line), as
# root or as another user (through sudo).
expected_calls() {
    local root=$1 packages
    packages=$(echo "$2" | tr '\n' ' ' | sed 's/ $//')
    if [ "$root" = no ]; then
        echo "sudo apt-get update"
    fi
    echo "apt-get update (uid 0)"
    if [ "$root" = no ]; then
        echo "sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $packages"
    fi
    echo "apt-get install -y --no-install-recommends $packages (uid 0) DEBIAN_FRONTEND=noninteractive"
}

# run_case NAME SHELL UID INSTALLED ARGUMENT...: setup.sh run with the
# stand-ins, INSTALLED (a list, one a line) reported installed; leaves its
# exit status in $status and its records in $log.
run_case() {
    local name=$1 shell=$2 uid=$3 installed=$4
    shift 4
    log=$work/$name-$shell
    mkdir -p "$log"
    : >"$log/queried"
    : >"$log/calls"
    status=0
    env -u DEBIAN_FRONTEND PATH="$fakes:$PATH" FAKE_LOG="$log" FAKE_INSTALLED="$(echo "$installed" | tr '\n' ' ')" FAKE_UID="$uid" \
        "$shell" "$setup" "$@" >"$log/out" 2>&1 || status=$?
}

# check_case NAME SHELL STATUS QUERIED CALLS: what the last run_case did.
check_case() {
    local name="$1 ($2)"
    [ "$status" -eq "$3" ] || fail "$name: exit status $status, not $3: $(cat "$log/out")"
    [ "$(cat "$log/queried")" = "$4" ] || fail "$name: asked dpkg-query about:
$(cat "$log/queried")
instead of:
$4"
    [ "$(cat "$log/calls")" = "$5" ] || fail "$name: called:
$(cat "$log/calls")
instead of:
$5"
}

# Two of the play list's packages missing, the rest installed.
SOME_MISSING=$(echo "$PLAY" | sed -n '2p;$p')
ALL_BUT_TWO=$(echo "$BOTH" | grep -vxF "$SOME_MISSING")

# Each shell takes both ways to root.
# name                   shell uid   installed       arguments
run_case play-as-user    bash  1000  ""              play
check_case play-as-user bash 0 "$PLAY" "$(expected_calls no "$PLAY")"

run_case play-as-root    sh    0     ""              play
check_case play-as-root sh 0 "$PLAY" "$(expected_calls yes "$PLAY")"

run_case web-as-user     sh    1000  ""              web
check_case web-as-user sh 0 "$WEB" "$(expected_calls no "$WEB")"

run_case develop-as-user sh    1000  ""              develop
check_case develop-as-user sh 0 "$BOTH" "$(expected_calls no "$BOTH")"

run_case develop-as-root bash  0     ""              develop
check_case develop-as-root bash 0 "$BOTH" "$(expected_calls yes "$BOTH")"

run_case default         bash  0     ""
check_case default bash 0 "$BOTH" "$(expected_calls yes "$BOTH")"

run_case two-missing     sh    1000  "$ALL_BUT_TWO"  play
check_case two-missing sh 0 "$PLAY" "$(expected_calls no "$SOME_MISSING")"

for shell in bash sh; do
    run_case all-installed "$shell" 1000 "$BOTH" develop
    check_case all-installed "$shell" 0 "$BOTH" ""
    grep -qxF "setup: every package is installed" "$log/out" || fail "all-installed ($shell): said $(cat "$log/out")"
done

run_case unknown-list    sh    1000  ""              everything
check_case unknown-list sh 2 "" ""

if [ "$failures" -ne 0 ]; then
    echo "$failures failures" >&2
    exit 1
fi
echo "ok: setup.sh asks for its lists' missing packages, as root or through sudo, and for nothing when all are installed"
