#!/usr/bin/env bash
# Builds the Debian package of the game: build/release/busyday_VERSION_ARCH.deb
# (`apt install ./build/release/busyday_*.deb` installs it with its menu entry).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target busyday game-icon
cd build/release
cpack -G DEB
