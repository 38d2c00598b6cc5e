#!/usr/bin/env bash
# Sets up, builds and runs every test: the desktop build's, then the web build's in a browser
# (tools/web-test.sh). `tools/test.sh asan` runs the suite in the AddressSanitizer + UBSan
# build, `tools/test.sh fuzz` gives each fuzz target a short run in the clang build;
# `tools/test.sh all` runs all three and the web tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=$(nproc)
presets=("${1:-release}")
[ "${1:-}" = all ] && presets=(release asan fuzz)
for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
case "${1:-release}" in release|all) bash tools/web-test.sh ;; esac
