#!/bin/bash
# Installs what is missing, then builds and runs the whole test suite three
# times: a normal build with warnings as errors, one with AddressSanitizer and
# UndefinedBehaviorSanitizer, and one with ThreadSanitizer; each build then
# plays a 2-minute soak. Last, both file readers are fuzzed for a minute each.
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

run_suite() {
    local name=$1
    shift
    echo "=== $name build ==="
    cmake -S . -B "build-test/$name" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "build-test/$name" -j "$jobs"
    ctest --test-dir "build-test/$name" --output-on-failure
    # Two minutes span only two or three mountain hand-overs, and between two
    # of them a single memory sample swings by up to 8 %: the short run
    # fails on gross growth only. The 5 % target is for the 30-minute soak.
    echo "=== $name build: a 2-minute soak ==="
    bash scripts/soak.sh "build-test/$name" 2 15
}

run_suite normal -DZANDREL_WERROR=ON
run_suite asan -DZANDREL_WERROR=ON -DZANDREL_SANITIZE=address,undefined
run_suite tsan -DZANDREL_WERROR=ON -DZANDREL_SANITIZE=thread

echo "=== fuzzing the mesh and kernel readers ==="
ZANDREL_FUZZ_BUILD=build-test/fuzz bash scripts/fuzz.sh 60
echo "=== all three builds, the soaks and the fuzzers passed ==="
