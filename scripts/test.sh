#!/bin/bash
# Installs what is missing, then builds and runs the whole test suite three
# times: a normal build with warnings as errors, one with AddressSanitizer and
# UndefinedBehaviorSanitizer, and one with ThreadSanitizer; each build then
# plays a soak (2 minutes, 1 under a sanitizer). The browser build, made from
# the normal build's assets, is played in headless Chromium after the normal
# build's tests. Last, both file readers are fuzzed for a minute each, side by
# side. Each tree after the first compiles in the background while the one
# before it is tested.
# Every test that needs a window starts its own virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh develop

jobs=$(nproc)
# shellcheck source=tests/sanitizer/options.sh
. tests/sanitizer/options.sh

# The programs that drive the real game run one at a time (they are marked
# RUN_SERIAL); the in-process ones share the cores.
test_suite() {
    local name=$1 soak_minutes=$2
    echo "=== $name build: tests ==="
    ctest --test-dir "build-test/$name" --output-on-failure -j "$jobs"
    # Two minutes span only two or three mountain hand-overs, and between two
    # of them a single memory sample swings by up to 8 %: the short run
    # fails on gross growth only. The 5 % target is for the 30-minute soak.
    # Under a sanitizer growth is not judged: a minute, past the first
    # hand-over, shows the long play free of reports.
    echo "=== $name build: a $soak_minutes-minute soak ==="
    bash scripts/soak.sh "build-test/$name" "$soak_minutes" 15
}

configure_and_build() {
    local name=$1
    shift
    cmake -S . -B "build-test/$name" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANDREL_WERROR=ON "$@"
    cmake --build "build-test/$name" -j "$jobs"
}

# The sanitizer tree, then the browser's site from the normal tree's assets.
asan_and_browser_build() {
    configure_and_build asan -DZANDREL_SANITIZE=address,undefined
    ZANDREL_ASSETS=build-test/normal ZANDREL_WEB_BUILD=build-test/web bash scripts/web.sh --build
}

fuzz_build() {
    cmake -S tests/fuzz -B build-test/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
    cmake --build build-test/fuzz -j "$jobs"
}

# The next tree builds while the previous one is tested, at the lowest
# priority: it takes only the processor time the tests leave, so the game's
# frames are not slowed. Its output is shown once it has finished.
background=""
start_in_background() {
    local name=$1
    shift
    echo "=== $name build: compiling in the background ==="
    (renice -n 19 -p "$BASHPID" >/dev/null && "$@") >"build-test/$name.log" 2>&1 &
    background=$!
}
finish_background() {
    local name=$1
    if ! wait "$background"; then
        cat "build-test/$name.log"
        echo "=== $name build failed ===" >&2
        exit 1
    fi
    echo "=== $name build: compiled ==="
    tail -n 2 "build-test/$name.log"
}

mkdir -p build-test
echo "=== normal build ==="
configure_and_build normal
start_in_background asan asan_and_browser_build
test_suite normal 2
finish_background asan
start_in_background tsan configure_and_build tsan -DZANDREL_SANITIZE=thread
echo "=== browser build: tests in Chromium ==="
bash scripts/web-test.sh build-test/normal build-test/web
test_suite asan 1
finish_background tsan
start_in_background fuzz fuzz_build
test_suite tsan 1
finish_background fuzz

echo "=== fuzzing the mesh and kernel readers ==="
ZANDREL_FUZZ_BUILD=build-test/fuzz bash scripts/fuzz.sh 60
echo "=== all three builds, the browser build, the soaks and the fuzzers passed ==="
