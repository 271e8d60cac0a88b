#!/bin/bash
# Installs what is missing, builds the game, packs it as a Debian package and
# installs that package (through sudo when not root). Afterwards `zandrel`
# starts the game from any folder, and it is in the desktop's applications.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build-release -j "$(nproc)"
rm -rf build-release/package
cpack -G DEB --config build-release/CPackConfig.cmake -B build-release/package

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
debs=(build-release/package/zandrel_*.deb)
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "./${debs[0]}"
echo "install: installed ${debs[0]##*/}; start the game with: zandrel"
