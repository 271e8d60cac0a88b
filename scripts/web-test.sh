#!/bin/bash
# The browser build's tests: builds the site from a desktop build tree's
# pictures, models and sounds, and zips it (scripts/web.sh --zip), then plays it in
# headless Chromium (every web/test/*Test.mjs, one after the other;
# puppeteer-core from npm).
#
#   scripts/web-test.sh BUILD [WEB_BUILD]     (WEB_BUILD defaults to BUILD-web)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD [WEB_BUILD]" >&2
    exit 2
fi
assets=$(realpath "$1")
web_build=$(realpath -m "${2:-$1-web}")

bash scripts/setup.sh develop  # Chromium, beside what web.sh installs

ZANDREL_ASSETS=$assets ZANDREL_WEB_BUILD=$web_build bash scripts/web.sh --zip "$web_build/zandrel-web.zip"
# shellcheck source=scripts/lib/browserTools.sh
. scripts/lib/browserTools.sh
install_browser_tools
ZANDREL_SITE=$web_build/site ZANDREL_ZIP=$web_build/zandrel-web.zip ZANDREL_REFERENCES=$PWD/tests/reference ZANDREL_FRAMES=$web_build \
    node --test --test-concurrency=1 web/test/*Test.mjs
