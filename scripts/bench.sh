#!/bin/bash
# Installs what is missing, builds the benchmarks in a release tree and runs
# them under a virtual display from the build tree's root, where the textures
# and models are. Ends with a summary: time per iteration of every benchmark
# and how many times faster the grid-layout visibility marking is than the
# scan of every triangle, for whole range generation and for the marking alone.
# Range generation is run a second time with glibc's heap trimming off, to
# show what handing memory back to the system costs per range.
#
# Usage: scripts/bench.sh [build-dir] [Google Benchmark flags...]
#   build-dir defaults to build-bench; e.g. scripts/bench.sh build-bench --benchmark_repetitions=3
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build-bench}
shift || true
case $build in
    /*) ;;
    *) build="$root/$build" ;;
esac

bash scripts/setup.sh develop
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target zandrelBench -j "$(nproc)"

results="$build/bench-results.json"
untrimmed="$build/bench-results-no-heap-trim.json"
cd "$build"
"$root/scripts/with-xvfb.sh" ./zandrelBench --benchmark_out="$results" --benchmark_out_format=json "$@"
echo
echo "=== range generation again, glibc heap trimming off ==="
GLIBC_TUNABLES=glibc.malloc.trim_threshold=1073741824 ./zandrelBench --benchmark_filter='^rangeGeneration/' \
    --benchmark_out="$untrimmed" --benchmark_out_format=json "$@"

python3 - "$results" "$untrimmed" <<'EOF'
import json
import sys

UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def rows(path, label):
    """(name, label, real s, cpu s, error) per benchmark; the means when repeated."""
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    means = [r for r in runs if r.get("aggregate_name") == "mean"]
    chosen = means or [r for r in runs if r.get("run_type", "iteration") == "iteration"]
    result = []
    for r in chosen:
        name = r.get("run_name", r["name"])
        if r.get("error_occurred"):
            result.append((name, label, None, None, r.get("error_message", "failed")))
            continue
        scale = UNIT_SECONDS[r["time_unit"]]
        result.append((name, label, r["real_time"] * scale, r["cpu_time"] * scale, ""))
    return result


def shown(seconds):
    for unit, size in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6)):
        if seconds >= size:
            return f"{seconds / size:8.2f} {unit}"
    return f"{seconds / 1e-9:8.1f} ns"


table = rows(sys.argv[1], "") + rows(sys.argv[2], "heap trimming off")
print()
print("=== summary: time per iteration ===")
print(f"{'benchmark':<44} {'real':>11} {'CPU':>11}")
for name, label, real, cpu, error in table:
    title = f"{name} ({label})" if label else name
    if error:
        print(f"{title:<44} {'skipped: ' + error}")
    else:
        print(f"{title:<44} {shown(real):>11} {shown(cpu):>11}")

print()
print("=== speed-up, grid-layout marking vs scan of every triangle (CPU time) ===")
times = {(name, label): cpu for name, label, real, cpu, error in table if not error}
for (name, label), fast in times.items():
    if not name.endswith("/fast"):
        continue
    scan = times.get((name[: -len("fast")] + "scan", label))
    if scan is None:
        continue
    title = name[: -len("/fast")] + (f" ({label})" if label else "")
    print(f"{title:<44} {scan / fast:8.1f} x   ({shown(fast).strip()} vs {shown(scan).strip()})")
EOF
