#!/bin/bash
# What the browser build costs (web/test/measure.mjs): the bytes the page
# fetches, served and compressed; the time from opening the page to the
# menu's first frame in headless Chromium, the first time and cached; frames
# a second and the browser's processor time per frame in busy play.
#
#   scripts/web-cost.sh BUILD [seconds of play, default 60]
#
# The site is built (scripts/web.sh --build) from BUILD's assets into BUILD-web.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD [seconds of play]" >&2
    exit 2
fi
assets=$(realpath "$1")
web_build=$(realpath -m "$1-web")

bash scripts/setup.sh develop >/dev/null  # Chromium, beside what web.sh installs

ZANDREL_ASSETS=$assets ZANDREL_WEB_BUILD=$web_build bash scripts/web.sh --build >/dev/null
# shellcheck source=scripts/lib/browserTools.sh
. scripts/lib/browserTools.sh
install_browser_tools
ZANDREL_SITE=$web_build/site ZANDREL_PLAY_SECONDS=${2:-60} node web/test/measure.mjs
