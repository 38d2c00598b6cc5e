#!/usr/bin/env bash
# Sets up, builds and runs every test. `tools/test.sh asan` does the same in the
# AddressSanitizer + UBSan build; `tools/test.sh all` runs both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=$(nproc)
presets=("${1:-release}")
[ "${1:-}" = all ] && presets=(release asan)
for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
