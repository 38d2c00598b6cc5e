#!/usr/bin/env bash
# Runs one libFuzzer target of tests/fuzz for SECONDS (default 60) in the fuzz preset (clang,
# ASan + UBSan): scene_loader, playtest or window_script. It builds the target, seeds it from
# the shipped scenes, templates and scripts, and keeps what it finds under build/fuzz:
# corpus/NAME (inputs that reach new code) and crashes/NAME (an input that failed, to replay
# with build/fuzz/bin/fuzz_NAME FILE).
#   tools/fuzz.sh scene_loader 600
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:?usage: tools/fuzz.sh scene_loader|playtest|window_script [SECONDS]}
seconds=${2:-60}
exe=${BUSYDAY_FUZZ_EXE:-}  # CTest passes the built target
if [ -z "$exe" ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$(nproc)" --target "fuzz_$name"
  exe=build/fuzz/bin/fuzz_$name
fi
out=build/fuzz
seeds=$out/seeds/$name
# CTest starts from the seeds alone in a corpus of its own, so that its run stays short.
corpus=${BUSYDAY_FUZZ_CORPUS:-$out/corpus/$name}
if [ -n "${BUSYDAY_FUZZ_CORPUS:-}" ]; then rm -rf "$corpus"; fi
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$out/crashes/$name"
case $name in
  scene_loader)
    for f in scenes/*.json tests/scenes/*.json; do cp "$f" "$seeds/$(basename "$(dirname "$f")")-$(basename "$f")"; done
    # A template is a scene that uses T1, then the template's text.
    for f in scenes/templates/*.json tests/scenes/templates/*.json; do
      { echo '{"objects": [{"template": "T1"}]}'; echo '----'; cat "$f"; } >"$seeds/template-$(basename "$f")"
    done ;;
  playtest) cp tests/playtests/*.play "$seeds/" ;;
  window_script) cp tests/window/*.script bench/*.script "$seeds/" ;;
  *) echo "fuzz: no target $name" >&2; exit 2 ;;
esac
# Playtests keep their progress in a temporary folder: in memory, a commit costs no disk sync.
if [ -d /dev/shm ]; then export TMPDIR=/dev/shm; fi
exec "$exe" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -dict="tests/fuzz/$name.dict" \
  -artifact_prefix="$out/crashes/$name/" -close_fd_mask=1 -print_final_stats=1 "$corpus" "$seeds"
