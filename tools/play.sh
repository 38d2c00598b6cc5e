#!/usr/bin/env bash
# Sets up, builds and starts the game: in a window when there is a display, headless autoplay
# otherwise. Extra arguments go to busyday (see `busyday --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target busyday
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/app/busyday "$@"
else
  exec build/release/app/busyday --headless --autoplay "$@"
fi
