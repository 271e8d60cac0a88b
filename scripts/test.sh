#!/bin/bash
# Installs what is missing, then builds and runs the whole test suite three
# times: a normal build with warnings as errors, one with AddressSanitizer and
# UndefinedBehaviorSanitizer, and one with ThreadSanitizer; each build then
# plays a soak (2 minutes, 1 under a sanitizer). Last, both file readers are
# fuzzed for a minute each, side by side.
# Every test that needs a window starts its own virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/setup.sh

jobs=$(nproc)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/sanitizer/tsan.supp"

# The programs that drive the real game run one at a time (they are marked
# RUN_SERIAL); the in-process ones share the cores.
run_suite() {
    local name=$1 soak_minutes=$2
    shift 2
    echo "=== $name build ==="
    cmake -S . -B "build-test/$name" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "build-test/$name" -j "$jobs"
    ctest --test-dir "build-test/$name" --output-on-failure -j "$jobs"
    # Two minutes span only two or three mountain hand-overs, and between two
    # of them a single memory sample swings by up to 8 %: the short run
    # fails on gross growth only. The 5 % target is for the 30-minute soak.
    # Under a sanitizer growth is not judged: a minute, past the first
    # hand-over, shows the long play free of reports.
    echo "=== $name build: a $soak_minutes-minute soak ==="
    bash scripts/soak.sh "build-test/$name" "$soak_minutes" 15
}

run_suite normal 2 -DZANDREL_WERROR=ON
run_suite asan 1 -DZANDREL_WERROR=ON -DZANDREL_SANITIZE=address,undefined
run_suite tsan 1 -DZANDREL_WERROR=ON -DZANDREL_SANITIZE=thread

echo "=== fuzzing the mesh and kernel readers ==="
ZANDREL_FUZZ_BUILD=build-test/fuzz bash scripts/fuzz.sh 60
echo "=== all three builds, the soaks and the fuzzers passed ==="
