#!/bin/bash
# Installs what is missing of the players' packages (scripts/setup.sh play),
# builds the game and starts it. Only the game and its data are built: the
# test suites and benchmarks wait for scripts/test.sh and scripts/bench.sh
# (or a plain `cmake --build build`). A new build tree leaves the tests out,
# whose packages a player does not have; an existing one keeps its settings.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh play
testing=()
[ -f build/CMakeCache.txt ] || testing=(-DBUILD_TESTING=OFF)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${testing[@]}"
cmake --build build --target zandrel assets -j "$(nproc)"
cd build
exec ./zandrel "$@"
