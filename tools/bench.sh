#!/usr/bin/env bash
# Builds a benchmark in an optimised build without sanitizers (build/bench, -O2) and runs it.
#   tools/bench.sh                       core_bench: the engine core, each goal beside its figure
#   tools/bench.sh ui_bench              another benchmark target of bench/
#   tools/bench.sh core_bench --benchmark_filter=Load   arguments after the name go to it
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:-core_bench}"
[ $# -gt 0 ] && shift
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DBUSYDAY_SANITIZE=OFF >/dev/null
cmake --build build/bench -j "$(nproc)" --target "$target"
exec "build/bench/bench/$target" "$@"
