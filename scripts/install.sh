#!/bin/bash
# Installs what is missing of the players' packages (scripts/setup.sh play),
# builds the game, packs it as a Debian package and installs that package
# (through sudo when not root). Afterwards `zandrel` starts the game from any
# folder, and it is in the desktop's applications. Only what the package holds
# is built (CPack then builds nothing more).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh play
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
cmake --build build-release --target packageFiles -j "$(nproc)"
rm -rf build-release/package
cpack -G DEB --config build-release/CPackConfig.cmake -B build-release/package

# shellcheck source=scripts/lib/asRoot.sh
. scripts/lib/asRoot.sh
debs=(build-release/package/zandrel_*.deb)
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "./${debs[0]}"
echo "install: installed ${debs[0]##*/}; start the game with: zandrel"
