#!/usr/bin/env bash
# The installed game stands on its own: installed into a temporary prefix that is then moved
# elsewhere, it finds its scenes beside itself, runs the headless menu flow and a playtest;
# with the installed scenes taken away it says so and stops, rather than reach back into the
# build or source tree. Usage: install_test.sh BUILD_DIR PLAYTEST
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
echo "install test: passed"
