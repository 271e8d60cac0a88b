#!/bin/bash
# The browser build: installs what is missing, builds the page, its script and
# its data into one folder, and serves that folder on 127.0.0.1, printing the
# address to open. Ctrl-C stops the server.
#
#   scripts/web.sh              build and serve
#   scripts/web.sh --build      build only
#   scripts/web.sh --zip [FILE] build, and write the site as one zip, index.html
#                               at its root (default $ZANDREL_WEB_BUILD/zandrel-web.zip)
#
# ZANDREL_WEB_BUILD  the build folder (default build-web); the site is its site/
# ZANDREL_ASSETS     a desktop build tree whose generator made the pictures,
#                    models and sounds (default: build/, if it has them; else
#                    the generator is built on its own in $ZANDREL_WEB_BUILD/assets)
# ZANDREL_WEB_PORT   the port to serve on (default: any free one)
#
# Emscripten compiles offline: the build runs without a network where the
# machine allows it (a network namespace of its own), so nothing can be fetched.
set -euo pipefail
cd "$(dirname "$0")/.."

web_build=$(realpath -m "${ZANDREL_WEB_BUILD:-build-web}")
serve=1
zip_file=
case "${1:-}" in
    --build) serve=0 ;;
    --zip)
        serve=0
        zip_file=$(realpath -m "${2:-$web_build/zandrel-web.zip}")
        ;;
    "") ;;
    *)
        echo "usage: $0 [--build | --zip [FILE]]" >&2
        exit 2
        ;;
esac

bash scripts/setup.sh web

assets=${ZANDREL_ASSETS:-}
if [ -z "$assets" ]; then
    if [ -d build/textures ] && [ -d build/sounds ] && [ -n "$(ls -A build/textures)" ]; then
        assets=build
    else
        echo "web: building the asset generator on its own"
        cmake -S assets -B "$web_build/assets" -DCMAKE_BUILD_TYPE=Release >/dev/null
        cmake --build "$web_build/assets" -j "$(nproc)"
        assets=$web_build/assets
    fi
fi
assets=$(realpath "$assets")

# emcc runs on Node, which does not look in Debian's folder of Node modules,
# where its acorn is.
NODE_PATH=$(dirname "$(dirname "$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$')")")
export NODE_PATH

offline=()
if unshare --net true 2>/dev/null; then offline=(unshare --net); fi
"${offline[@]}" emcmake cmake -S web -B "$web_build" -DZANDREL_WERROR=ON -DZANDREL_ASSETS="$assets" >/dev/null
"${offline[@]}" cmake --build "$web_build" -j "$(nproc)"
echo "web: the site is in $web_build/site"

if [ -n "$zip_file" ]; then
    # Every file of the site at the archive's root, no folders' entries, no
    # owners or extra times: what a static host or a game portal unpacks.
    rm -f "$zip_file"
    (cd "$web_build/site" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | zip -q -X -D "$zip_file" -@)
    echo "web: the site is zipped in $zip_file"
fi

if [ "$serve" = 0 ]; then exit 0; fi
cd "$web_build/site"
exec python3 -u - "${ZANDREL_WEB_PORT:-0}" <<'EOF'
import http.server
import sys

server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), http.server.SimpleHTTPRequestHandler)
print(f"web: Zandrel is served at http://127.0.0.1:{server.server_port}/ (Ctrl-C stops it)")
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
EOF
