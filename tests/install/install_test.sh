#!/usr/bin/env bash
# The installed game stands on its own: installed into a temporary prefix that is then moved
# elsewhere, it finds its scenes beside itself, runs the headless menu flow and a playtest;
# with the installed scenes taken away it says so and stops, rather than reach back into the
# build or source tree. A scenes folder that is a symlink loop, or a share/busyday or templates
# folder it may not search, is said in one line with status 2 (never an uncaught error).
# Usage: install_test.sh BUILD_DIR PLAYTEST
set -euo pipefail
build=$1 playtest=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "install test: $*"; exit 1; }

cmake --install "$build" --prefix "$tmp/first" >/dev/null
mv "$tmp/first" "$tmp/moved"
game=$tmp/moved/bin/busyday

version=$("$game" --version)
[[ $version =~ ^busyday\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "expected 'busyday X.Y.Z' from --version, got '$version'"

flow=$("$game" --headless --data-dir "$tmp/data" 2>&1) || fail "the headless run failed: $flow"
[ "$flow" = $'scene Splash\nscene Menu' ] || fail "expected the splash and then the menu, got: $flow"

cp "$playtest" "$tmp/flow.play"
played=$("$game" --headless --play "$tmp/flow.play" 2>&1) || fail "the playtest failed: $played"
[[ $played =~ [1-9][0-9]*\ passed,\ 0\ failed ]] || fail "expected the playtest's checks to pass, got: $played"

mv "$tmp/moved/share/busyday/scenes" "$tmp/elsewhere"
status=0
missing=$("$game" --headless --data-dir "$tmp/data" 2>&1) || status=$?
[ "$status" -eq 2 ] || fail "expected exit 2 without the installed scenes, got $status: $missing"
[[ $missing == *"$tmp/moved/share/busyday/scenes"* ]] || fail "expected the missing folder named, got: $missing"

# Runs the game and expects status 2 with one line holding $1.
refused() {
  local expected=$1 status=0 said
  shift
  said=$("$@" 2>&1) || status=$?
  [ "$status" -eq 2 ] || fail "expected exit 2 ($expected), got $status: $said"
  [ "$(grep -c -F -- "$expected" <<<"$said")" -eq 1 ] || fail "expected one line with '$expected', got: $said"
}
ln -s scenes "$tmp/moved/share/busyday/scenes"
refused "busyday: the game's scenes cannot be read: $tmp/moved/share/busyday/scenes (Too many levels of symbolic links)" \
  "$game" --headless --data-dir "$tmp/data"
rm "$tmp/moved/share/busyday/scenes"
mv "$tmp/elsewhere" "$tmp/moved/share/busyday/scenes"

# Permissions do not hold for root: those checks run as nobody.
as_player=()
if [ "$(id -u)" -eq 0 ]; then as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi
chmod 755 "$tmp"
mkdir -m 777 "$tmp/player"
chmod 000 "$tmp/moved/share/busyday"
refused "busyday: the game's scenes cannot be read: $tmp/moved/share/busyday/scenes (Permission denied)" \
  "${as_player[@]}" "$game" --headless --data-dir "$tmp/player"
chmod 755 "$tmp/moved/share/busyday"
chmod 000 "$tmp/moved/share/busyday/scenes/templates"
refused "$tmp/moved/share/busyday/scenes/templates: the templates folder cannot be read (Permission denied))" \
  "${as_player[@]}" "$game" --headless --data-dir "$tmp/player" --scene Menu --frames 2
chmod 755 "$tmp/moved/share/busyday/scenes/templates"
echo "install test: passed"
