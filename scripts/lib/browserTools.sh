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
    (cd web/test && npm ci --no-audit --no-fund --loglevel=error)
}
