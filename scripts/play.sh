#!/bin/bash
# Installs what is missing of the players' packages (scripts/setup.sh play),
# builds the game and starts it. Only the game and its data are built (target
# game: the program and the assets, side by side): the test suites and
# benchmarks wait for scripts/test.sh and scripts/bench.sh (or a plain
# `cmake --build build`). A new build tree leaves the tests out, whose packages
# a player does not have, and is a unity build: each target's files compile as
# one, which parses the shared headers once and halves the compile time (the
# game's library on one core, the art generator and its drawing on the other).
# An existing tree keeps its settings.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh play
new_tree=()
[ -f build/CMakeCache.txt ] || new_tree=(-DBUILD_TESTING=OFF -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=0)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${new_tree[@]}"
cmake --build build --target game -j "$(nproc)"
cd build
exec ./zandrel "$@"
