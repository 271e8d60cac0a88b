#!/bin/bash
# Installs what is missing, builds the game and starts it. Only the game and
# its data are built: the test suites and benchmarks wait for scripts/test.sh
# and scripts/bench.sh (or a plain `cmake --build build`).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build --target zandrel assets -j "$(nproc)"
cd build
exec ./zandrel "$@"
