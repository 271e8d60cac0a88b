#!/bin/sh
# Installs the Debian packages of the lists in scripts/ that are not installed
# yet, without recommended packages:
#   setup.sh play      debian-packages-play.txt: building, installing and playing the game
#   setup.sh web       that and debian-packages-web.txt: building and serving the browser build
#   setup.sh develop   those and debian-packages-develop.txt: tests, sanitizers, fuzzing,
#                      packaging checks, benchmarks (the default)
# Runs apt-get only when something is missing, through sudo when not root.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
case "${1:-develop}" in
    play) set -- "$here/debian-packages-play.txt" ;;
    web) set -- "$here/debian-packages-play.txt" "$here/debian-packages-web.txt" ;;
    develop) set -- "$here/debian-packages-play.txt" "$here/debian-packages-web.txt" "$here/debian-packages-develop.txt" ;;
    *)
        echo "usage: $0 [play|web|develop]" >&2
        exit 2
        ;;
esac

missing=""
for pkg in $(sed -e 's/#.*//' "$@"); do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $pkg" ;;
    esac
done

if [ -z "$missing" ]; then
    echo "setup: every package is installed"
    exit 0
fi

# shellcheck source=scripts/lib/asRoot.sh
. "$here/lib/asRoot.sh"
echo "setup: installing$missing"
as_root apt-get update
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
