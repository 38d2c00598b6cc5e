#!/usr/bin/env bash
# The game in a browser: sets up, builds the web libraries (once, cached) and the web build
# (cmake --preset web, in build/web), then serves the page on 127.0.0.1 and prints its address.
#   tools/web.sh [PORT]    build and serve (PORT 8080 unless given; Ctrl-C stops the server)
#   tools/web.sh build     build only (build/web/page)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh >&2
source tools/web-env.sh
why="$(web_missing)"
case "$why" in emcc*|node*) echo "web: cannot build the web page here: $why" >&2; exit 1 ;; esac

BUSYDAY_WEB_PREFIX="$(bash tools/web-deps.sh | tail -1)"
export BUSYDAY_WEB_PREFIX
cmake --preset web >/dev/null
cmake --build --preset web -j "$(( $(nproc) > 6 ? 6 : $(nproc) ))"
[ "${1:-}" = build ] && exit 0

port="${1:-8080}"
echo "web: open the address below in a browser (Ctrl-C stops the server)"
exec node web/serve.js build/web/page "$port"
