#!/usr/bin/env bash
# Installs the Debian packages Busy Day builds and runs with, and what its web build needs:
# Debian's emscripten and Chromium, the archive's source packages (tools/web-deps.sh builds
# the web's libraries from them) and the npm package playwright-core that drives the browser
# tests. Safe to run again: nothing is installed or fetched when all is present.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/web-env.sh

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libimgui-dev libx11-dev
  libbullet-dev librecast-dev libglm-dev nlohmann-json3-dev
  libsqlite3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth mesa-utils libgl1-mesa-dri libstb-dev fonts-dejavu-core
  dpkg-dev file
  clang libclang-rt-dev
  emscripten chromium tcl
)
# npm: the machine's own Node.js may bring it; Debian's is for Debian's nodejs.
command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
# `apt-get source` needs the archive's source lists: a copy of its binary entry, for sources.
DEB_SRC=/etc/apt/sources.list.d/busyday-deb-src.sources
has_deb_src() { grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src ' /etc/apt/sources.list; }

# The browser tests' driver, into the cache (no root needed): the npm registry's package, which
# drives the installed Chromium and downloads no browser of its own.
install_playwright() {
  [ -f "$PLAYWRIGHT_DIR/node_modules/playwright-core/package.json" ] && return
  mkdir -p "$PLAYWRIGHT_DIR"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$PLAYWRIGHT_DIR" --no-save --no-package-lock --no-audit --no-fund \
    --loglevel=error "playwright-core@$PLAYWRIGHT_VERSION"
  echo "setup: installed playwright-core $PLAYWRIGHT_VERSION in $PLAYWRIGHT_DIR"
}

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ] && has_deb_src; then
  install_playwright
  echo "setup: all packages present"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "setup: run as root:"
  has_deb_src || echo "sed 's/^Types: deb\$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > $DEB_SRC"
  [ ${#missing[@]} -eq 0 ] || echo "apt-get update && apt-get install -y ${missing[*]}"
  exit 1
fi

if ! has_deb_src; then
  [ -f /etc/apt/sources.list.d/debian.sources ] || { echo "setup: no /etc/apt/sources.list.d/debian.sources to copy for deb-src"; exit 1; }
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${SUDO[@]}" tee "$DEB_SRC" >/dev/null
  echo "setup: added the archive's source packages ($DEB_SRC)"
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
[ ${#missing[@]} -eq 0 ] || "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
[ ${#missing[@]} -eq 0 ] || echo "setup: installed ${missing[*]}"
install_playwright
