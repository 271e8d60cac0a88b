#!/bin/bash
# Installs what is missing, then builds and runs the whole test suite three
# times: a normal build with warnings as errors, one with AddressSanitizer and
# UndefinedBehaviorSanitizer, and one with ThreadSanitizer; each build then
# plays a soak (2 minutes, 1 under a sanitizer). The browser build, made from
# the normal build's assets, is played in headless Chromium (ctest -L browser
# in the normal tree). Last, both file readers are fuzzed for a minute each,
# side by side, beside the sanitizer soaks. Every test that needs a window starts its own virtual display.
#
# What waits is overlapped with what computes, in this order:
#  1. the normal tree builds on both cores;
#  2. its tests and its soak run with nothing beside them but the other trees'
#     builds (sanitizers, browser site, fuzzers, one after the other) at the
#     lowest priority: they take only the processor time the tests leave, so
#     the timed runs (the sound and the pause on the real game, the soak's
#     memory) see the game's own frames;
#  3. the address sanitizer tree's tests, then the thread sanitizer tree's,
#     each with only the lowest-priority builds beside it: the scene's run on
#     the real game (a car driven so far, a shot so high) misses its marks
#     when another tree's game shares the cores, even under a sanitizer. The
#     thread sanitizer tree runs its in-process tests first, on both cores,
#     then its end-to-end programs, one at a time: beside those, which leave
#     a core mostly idle, the browser's tests play in Chromium at a lower
#     priority (they time nothing);
#  4. the two sanitizer soaks side by side (a soak there is a game of a
#     minute judged on its sanitizer reports and its exit only), the browser's
#     tests finishing at full priority if they are not done, and the fuzzers
#     beside them at the lowest (they try fewer inputs in their minute).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh develop

jobs=$(nproc)
# shellcheck source=tests/sanitizer/options.sh
. tests/sanitizer/options.sh

configure_and_build() {
    local name=$1
    shift
    cmake -S . -B "build-test/$name" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANDREL_WERROR=ON "$@"
    cmake --build "build-test/$name" -j "$jobs"
}

# The sanitizer trees compile the game as the players' trees do, as one unity
# batch (scripts/play.sh): a name two files both keep to themselves fails
# here, not on a player's machine, and the trees take less processor time to
# build beside the tests. The normal tree compiles file by file, so a file
# that misses an include still fails.
unity=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=0)
build_asan() { configure_and_build asan -DZANDREL_SANITIZE=address,undefined "${unity[@]}"; }
build_tsan() { configure_and_build tsan -DZANDREL_SANITIZE=thread "${unity[@]}"; }
# The site where the normal tree's browser test looks for it (tests/CMakeLists.txt).
build_web() {
    ZANDREL_ASSETS=build-test/normal ZANDREL_WEB_BUILD=build-test/normal-web bash scripts/web.sh --build
}
build_fuzz() {
    cmake -S tests/fuzz -B build-test/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
    cmake --build build-test/fuzz -j "$jobs"
}

# A tree's tests but the browser's; or the part that the ctest options after
# the tree's name choose (-L / -LE with a label pattern). The programs that
# drive the real game run one at a time (they are marked RUN_SERIAL); the
# in-process ones share the cores.
run_tests() {
    local tree=$1
    shift
    [ $# -gt 0 ] || set -- -LE browser
    echo "=== $tree build: tests ($*) ==="
    ctest --test-dir "build-test/$tree" --output-on-failure -j "$jobs" "$@"
}

# Two minutes span only two or three mountain hand-overs, and between two of
# them a single memory sample swings by up to 8 %: the short run fails on
# gross growth only. The 5 % target is for the 30-minute soak. Under a
# sanitizer growth is not judged: a minute, past the first hand-over, shows
# the long play free of reports.
run_soak() {
    echo "=== $1 build: a $2-minute soak ==="
    bash scripts/soak.sh "build-test/$1" "$2" 15
}

# Steps in the background, by name, at the given niceness.
declare -A background=()
start_in_background() {
    local name=$1 niceness=$2
    shift 2
    ({ [ "$niceness" -eq 0 ] || renice -n "$niceness" -p "$BASHPID" >/dev/null; } && "$@") >"build-test/$name.log" 2>&1 &
    background[$name]=$!
}
finish_background() {
    local name=$1
    if ! wait "${background[$name]}"; then
        cat "build-test/$name.log"
        echo "=== $name failed (its output above, kept in build-test/$name.log) ===" >&2
        exit 1
    fi
    unset "background[$name]"
    cat "build-test/$name.log"
}

# Ends a step of the background and all it started, when the run stops early.
stop_tree() {
    local child
    kill -STOP "$1" 2>/dev/null || return 0
    for child in $(ps -o pid= --ppid "$1"); do stop_tree "$child"; done
    kill -TERM "$1" 2>/dev/null || true
    kill -CONT "$1" 2>/dev/null || true
}
# Sets the niceness of a background step and all it started (lowering it needs
# root; where that is refused the step goes on as it was).
renice_tree() {
    local child
    renice -n "$2" -p "$1" >/dev/null 2>&1 || true
    for child in $(ps -o pid= --ppid "$1"); do renice_tree "$child" "$2"; done
}
stop_background() {
    local pid
    for pid in "${background[@]}"; do stop_tree "$pid"; done
}
trap stop_background EXIT

# The other trees, built one after the other at the lowest priority, in the
# order the tests need them. Each one's output goes to build-test/<tree>.log
# and a finished one leaves build-test/<tree>.built.
build_the_others() {
    local tree
    for tree in asan tsan web fuzz; do
        "build_$tree" >"build-test/$tree.log" 2>&1 || return 1
        touch "build-test/$tree.built"
    done
}
# The browser's tests, once the browser's site is built (from the normal tree).
browser_tests() {
    until [ -e build-test/web.built ]; do
        if ! kill -0 "$1" 2>/dev/null && [ ! -e build-test/web.built ]; then
            echo "the browser build failed: no site to test" >&2
            return 1
        fi
        sleep 1
    done
    ctest --test-dir build-test/normal -L browser --output-on-failure
}
wait_for_build() {
    local tree=$1
    until [ -e "build-test/$tree.built" ]; do
        if ! kill -0 "${background[builds]}" 2>/dev/null && [ ! -e "build-test/$tree.built" ]; then
            cat "build-test/$tree.log"
            echo "=== $tree build failed (its output above, kept in build-test/$tree.log) ===" >&2
            exit 1
        fi
        sleep 1
    done
    echo "=== $tree build: compiled ==="
    tail -n 2 "build-test/$tree.log"
}

mkdir -p build-test
rm -f build-test/*.built
echo "=== normal build ==="
configure_and_build normal -DZANDREL_BROWSER_TESTS=ON
# The browser tests' npm modules now, on a quiet machine (seconds), rather
# than at the browser tests' start, where the cores are busy (minutes).
echo "=== the browser tests' tools ==="
# shellcheck source=scripts/lib/browserTools.sh
. scripts/lib/browserTools.sh
install_browser_tools
echo "=== the other builds: compiling in the background ==="
start_in_background builds 19 build_the_others

run_tests normal
run_soak normal 2

wait_for_build asan
run_tests asan
wait_for_build tsan
run_tests tsan -LE 'browser|endToEnd'
start_in_background browser 10 browser_tests "${background[builds]}"
echo "=== the browser build's tests in Chromium: started beside the thread sanitizer's end-to-end tests ==="
run_tests tsan -L endToEnd

wait_for_build web
wait_for_build fuzz
finish_background builds
renice_tree "${background[browser]}" 0
echo "=== the sanitizer builds' soaks and the fuzzers (the mesh and kernel readers), side by side ==="
start_in_background fuzzing 19 env ZANDREL_FUZZ_BUILD=build-test/fuzz bash scripts/fuzz.sh 60
start_in_background tsan-soak 0 run_soak tsan 1
run_soak asan 1
finish_background tsan-soak
finish_background fuzzing
finish_background browser
echo "=== all three builds, the browser build, the soaks and the fuzzers passed ==="
