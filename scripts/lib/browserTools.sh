# The browser tests' and measurements' tools, sourced by scripts/web-test.sh
# and scripts/web-cost.sh: puppeteer-core and pngjs from npm, at the versions
# in web/test/package-lock.json. Node's own npm where Node came with it, else
# Debian's. Chromium itself is Debian's (scripts/debian-packages-develop.txt).
install_browser_tools() {
    if ! command -v npm >/dev/null; then
        # shellcheck source=scripts/lib/asRoot.sh
        . scripts/lib/asRoot.sh
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends npm
    fi
    # npm ci starts from nothing each time: skipped when the modules are
    # already the lock file's (a stamp of its hash, written once they are).
    local stamp=web/test/node_modules/.zandrel-lock-sha256 lock
    lock=$(sha256sum web/test/package-lock.json | cut -d ' ' -f 1)
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$lock" ]; then return 0; fi
    (cd web/test && npm ci --no-audit --no-fund --loglevel=error)
    echo "$lock" >"$stamp"
}
