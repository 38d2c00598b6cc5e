# Sourced by the web scripts: where the web build's libraries, the browser-test driver and the
# build itself live, and what emcc needs. Nothing here runs a command that changes anything.

# Built once per set of versions, outside the checkout, so a fresh clone reuses them.
BUSYDAY_WEB_CACHE="${BUSYDAY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/busyday-web}"
# The browser tests' driver, pinned: it drives Debian's Chromium and never downloads a browser.
PLAYWRIGHT_VERSION=1.65.1
PLAYWRIGHT_DIR="$BUSYDAY_WEB_CACHE/node/playwright-core-$PLAYWRIGHT_VERSION"
# The libraries built from source for the web, by tools/web-deps.sh (keyed by their versions).
WEB_SOURCE_PACKAGES=(libsdl2 libsdl2-mixer bullet recastnavigation imgui sqlite3)

# Debian's emscripten looks for its node modules (acorn) where Debian installs them.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# wasm-opt takes every core unless told; the machine is shared.
export BINARYEN_CORES="${BINARYEN_CORES:-4}"

# The browser: Debian's Chromium, or the one named in BUSYDAY_CHROMIUM.
web_chromium() {
  local c="${BUSYDAY_CHROMIUM:-}"
  [ -n "$c" ] || c="$(command -v chromium || true)"
  printf '%s' "$c"
}

# Why the web build cannot be made here, or nothing when it can.
web_missing() {
  command -v emcc >/dev/null 2>&1 || { echo "emcc (Debian's emscripten) is not installed"; return; }
  command -v node >/dev/null 2>&1 || { echo "node is not installed"; return; }
  [ -n "$(web_chromium)" ] || { echo "chromium is not installed"; return; }
  [ -f "$PLAYWRIGHT_DIR/node_modules/playwright-core/package.json" ] ||
    { echo "playwright-core $PLAYWRIGHT_VERSION is not in $PLAYWRIGHT_DIR (tools/setup.sh installs it)"; return; }
}
