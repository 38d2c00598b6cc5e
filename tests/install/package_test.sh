#!/usr/bin/env bash
# The Debian package: it builds, holds the game, its scenes, the menu entry and the icon, and
# declares what the game needs to run; unpacked anywhere, its game runs the headless menu flow.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "package test: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1 || fail "cpack failed: $(cat "$tmp/cpack.log")"
debs=("$tmp"/busyday_*.deb)
[ -f "${debs[0]}" ] || fail "expected a busyday_*.deb, cpack said: $(cat "$tmp/cpack.log")"
deb=${debs[0]}

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/busyday ./usr/share/busyday/scenes/Splash.json ./usr/share/busyday/scenes/Menu.json \
         ./usr/share/busyday/scenes/1.json ./usr/share/busyday/scenes/templates/HUD.json \
         ./usr/share/applications/busyday.desktop ./usr/share/icons/hicolor/256x256/apps/busyday.png; do
  grep -qxF "$f" <<<"$contents" || fail "expected $f in the package, it holds: $contents"
done

depends=$(dpkg-deb -f "$deb" Depends)
for d in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libepoxy0 libbullet3.24 librecast1 libsqlite3-0 libgl1 fonts-dejavu-core; do
  [[ ", $depends," == *", $d "* || ", $depends," == *", $d,"* ]] || fail "expected $d among the dependencies: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$("$build/app/busyday" --version | cut -d' ' -f2)" ] ||
  fail "expected the package's version to be the game's"

dpkg-deb -x "$deb" "$tmp/root"
entry=$tmp/root/usr/share/applications/busyday.desktop
for line in Type=Application Exec=busyday Icon=busyday Categories=Game\;Simulation\;; do
  grep -qxF "$line" "$entry" || fail "expected '$line' in the menu entry"
done
icon=$(file -b "$tmp/root/usr/share/icons/hicolor/256x256/apps/busyday.png")
[[ $icon == "PNG image data, 256 x 256, 8-bit/color RGBA"* ]] || fail "expected a 256 x 256 RGBA icon, got: $icon"

flow=$("$tmp/root/usr/bin/busyday" --headless --data-dir "$tmp/data" 2>&1) || fail "the packaged game failed: $flow"
[ "$flow" = $'scene Splash\nscene Menu' ] || fail "expected the splash and then the menu, got: $flow"
echo "package test: passed"
