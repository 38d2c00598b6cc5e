#!/usr/bin/env bash
# The web build's tests in Debian's Chromium (web/tests/run.js, through playwright-core): builds
# the page (tools/web.sh build) and compares the browser's autoplay with the desktop release
# build's. A machine that cannot build the page fails here, saying why: it never passes quietly.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/web-env.sh
why="$(web_missing)"
if [ -n "$why" ]; then
  echo "web: *** THE WEB BUILD AND ITS BROWSER TESTS CANNOT RUN HERE: $why ***" >&2
  echo "web: *** tools/setup.sh (as root) installs what they need ***" >&2
  exit 1
fi
bash tools/web.sh build
native=build/release/app/busyday
[ -x "$native" ] || { cmake --preset release >/dev/null && cmake --build --preset release --target busyday -j "$(nproc)"; }
NODE_PATH="$PLAYWRIGHT_DIR/node_modules" node web/tests/run.js build/web/page "$native"
