#!/bin/bash
# Fuzzes the mesh and kernel file readers with libFuzzer (clang, with
# AddressSanitizer and UndefinedBehaviorSanitizer): installs what is missing,
# builds the targets in tests/fuzz, replays every input kept in
# tests/fuzz/regressions/<mesh|kernel>/ (inputs that once crashed), then runs
# each target for the given number of seconds over a scratch copy of its
# seed corpus, both targets at once. Exits non-zero on any crash, leak,
# sanitizer report or timeout.
# Usage: scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=${1:-60}
case "$seconds" in
    '' | *[!0-9]*) echo "usage: $0 [seconds per target]" >&2; exit 2 ;;
esac
build=${ZANDREL_FUZZ_BUILD:-$root/build-fuzz}

bash scripts/setup.sh develop

cmake -S tests/fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
cmake --build "$build" -j "$(nproc)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The readers print a line for every bad file: their standard output is closed
# (-close_fd_mask=1); sanitizer and libFuzzer reports go to standard error.
common=(-close_fd_mask=1 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1)

# Runs the fuzzer in the background so its in-memory input file, named after
# its process id, can be removed after a crash too. Its report is shown
# without the line it prints for every new corpus entry.
run_fuzzer() {
    local pid status=0 log
    log=$(mktemp "$scratch/fuzzer.XXXXXX")
    "$@" 2>"$log" &
    pid=$!
    wait "$pid" || status=$?
    rm -f "/dev/shm/zandrel_fuzz_$pid".* "${TMPDIR:-/tmp}/zandrel_fuzz_$pid".*
    grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|RELOAD|pulse)[[:space:]]' "$log" >&2 || true
    return "$status"
}

fuzz_target() {
    local target=$1 binary=$build/${1}Fuzzer
    local regressions=(tests/fuzz/regressions/"$target"/*)
    if [ -e "${regressions[0]}" ]; then
        echo "=== $target: replaying ${#regressions[@]} regression inputs ==="
        run_fuzzer "$binary" "${common[@]}" "${regressions[@]}"
    fi

    echo "=== $target: fuzzing for $seconds s ==="
    local corpus=$scratch/corpus-$target artifacts=$scratch/crashes-$target/
    mkdir -p "$corpus" "$artifacts"
    cp tests/fuzz/corpus/"$target"/* "$corpus"/
    if ! run_fuzzer "$binary" "${common[@]}" -dict="tests/fuzz/$target.dict" -max_len=4096 \
        -max_total_time="$seconds" -artifact_prefix="$artifacts" "$corpus"; then
        echo "fuzz: $target failed; the input that did it (base64):" >&2
        for input in "$artifacts"*; do
            [ -e "$input" ] && echo "$(basename "$input"): $(base64 -w0 "$input")" >&2
        done
        exit 1
    fi
}

# The two targets side by side, one core each; each one's report is printed
# when it ends.
fuzz_target mesh >"$scratch/mesh.out" 2>&1 &
mesh=$!
fuzz_target kernel >"$scratch/kernel.out" 2>&1 &
kernel=$!
failed=0
wait "$mesh" || failed=1
cat "$scratch/mesh.out"
wait "$kernel" || failed=1
cat "$scratch/kernel.out"
[ "$failed" -eq 0 ] || exit 1
echo "=== fuzz: no crash in either reader ==="
