#!/usr/bin/env bash
# Runs the libFuzzer targets of tests/fuzz in the fuzz preset (clang, ASan + UBSan):
# scene_loader, playtest, window_script, recording and settings.
#   tools/fuzz.sh NAME [SECONDS]          one target (default 60 s)
#   tools/fuzz.sh all [SECONDS] [AT_ONCE] every target for SECONDS each (default 60), AT_ONCE of
#                                         them at a time (default 1), then runs, exec/s and
#                                         coverage per target
#   tools/fuzz.sh minimise NAME           the target's corpus, minimised, into tests/fuzz/corpus/NAME
# It builds the targets, seeds each from the shipped scenes, templates and scripts and from its
# corpus kept in tests/fuzz/corpus/NAME, with the target's dictionary, and keeps what it finds
# under build/fuzz: corpus/NAME (inputs that reach new code), crashes/NAME (an input that
# failed, to replay with build/fuzz/bin/fuzz_NAME FILE) and logs/NAME.log.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(scene_loader playtest window_script recording settings)
usage="usage: tools/fuzz.sh ${targets[*]// /|}|all|minimise NAME [SECONDS]"
out=build/fuzz
# Playtests keep their progress in a temporary folder: in memory, a commit costs no disk sync.
if [ -d /dev/shm ]; then export TMPDIR=/dev/shm; fi

build() {
  if [ -n "${BUSYDAY_FUZZ_EXE:-}" ]; then return; fi  # CTest passes the built target
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j 6 --target "${@/#/fuzz_}"
}

exe_of() { echo "${BUSYDAY_FUZZ_EXE:-$out/bin/fuzz_$1}"; }

# The seeds of target $1 into folder $2.
seed() {
  local name=$1 seeds=$2
  rm -rf "$seeds"
  mkdir -p "$seeds"
  case $name in
    scene_loader)
      for f in scenes/*.json tests/scenes/*.json; do cp "$f" "$seeds/$(basename "$(dirname "$f")")-$(basename "$f")"; done
      # A template is a scene that uses T1, then the template's text.
      for f in scenes/templates/*.json tests/scenes/templates/*.json; do
        { echo '{"objects": [{"template": "T1"}]}'; echo '----'; cat "$f"; } >"$seeds/template-$(basename "$f")"
      done ;;
    playtest) cp tests/playtests/*.play "$seeds/" ;;
    window_script) cp tests/window/*.script bench/*.script "$seeds/" ;;
    recording | settings) ;;  # their corpus in the repository is their seed
    *) echo "fuzz: no target $name" >&2; exit 2 ;;
  esac
}

# Runs target $1 for $2 seconds; its output goes to stdout.
run() {
  local name=$1 seconds=$2
  local seeds=$out/seeds/$name
  # CTest starts from the seeds alone in a corpus of its own, so that its run stays short.
  local corpus=${BUSYDAY_FUZZ_CORPUS:-$out/corpus/$name}
  if [ -n "${BUSYDAY_FUZZ_CORPUS:-}" ]; then rm -rf "$corpus"; fi
  seed "$name" "$seeds"
  mkdir -p "$corpus" "$out/crashes/$name" "tests/fuzz/corpus/$name"
  "$(exe_of "$name")" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -dict="tests/fuzz/$name.dict" \
    -artifact_prefix="$out/crashes/$name/" -close_fd_mask=1 -print_final_stats=1 "$corpus" "$seeds" "tests/fuzz/corpus/$name"
}

# One line of figures from a target's log: runs, exec/s, coverage (edges and features).
figures() {
  local name=$1 log=$2 status=$3
  local runs rate cov ft
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  local found="nothing found"
  [ "$status" -eq 0 ] || found="FAILED (status $status, see $log and $out/crashes/$name)"
  printf '%-14s runs %10s  exec/s %6s  coverage %6s edges %7s features  %s\n' "$name" "${runs:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" "$found"
}

all() {
  local seconds=${1:-60} at_once=${2:-1}
  build "${targets[@]}"
  mkdir -p "$out/logs"
  local pids=() names=()
  for name in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$at_once" ]; do sleep 1; done
    echo "fuzz: $name for $seconds s" >&2
    run "$name" "$seconds" >"$out/logs/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
  done
  local failed=0
  for i in "${!pids[@]}"; do
    local status=0
    wait "${pids[$i]}" || status=$?
    [ "$status" -eq 0 ] || failed=1
    figures "${names[$i]}" "$out/logs/${names[$i]}.log" "$status"
  done
  return $failed
}

# The corpus of the runs and the one kept, merged down to the inputs that reach code the
# shipped seeds do not (each at most 64 kB), into tests/fuzz/corpus/NAME.
minimise() {
  local name=$1
  build "$name"
  local seeds=$out/seeds/$name merged=$out/minimise/$name
  seed "$name" "$seeds"
  rm -rf "$merged" && mkdir -p "$merged" "$out/corpus/$name" "tests/fuzz/corpus/$name"
  # The seeds go in first: what they reach already is not kept.
  for f in "$seeds"/*; do [ -f "$f" ] && cp "$f" "$merged/seed-$(basename "$f")"; done
  "$(exe_of "$name")" -merge=1 -timeout=30 -rss_limit_mb=2560 -close_fd_mask=1 "$merged" "$out/corpus/$name" "tests/fuzz/corpus/$name" \
    >"$out/minimise/$name.log" 2>&1
  rm -rf "tests/fuzz/corpus/$name" && mkdir -p "tests/fuzz/corpus/$name"
  find "$merged" -maxdepth 1 -type f ! -name 'seed-*' -size -65537c -exec cp {} "tests/fuzz/corpus/$name/" \;
  echo "fuzz: tests/fuzz/corpus/$name holds $(find "tests/fuzz/corpus/$name" -type f | wc -l) inputs, $(du -sh "tests/fuzz/corpus/$name" | cut -f1)"
}

case ${1:-} in
  all) shift; all "$@" ;;
  minimise) name=${2:?$usage}; minimise "$name" ;;
  "") echo "$usage" >&2; exit 2 ;;
  *)
    name=$1
    [[ " ${targets[*]} " == *" $name "* ]] || { echo "fuzz: no target $name" >&2; exit 2; }
    build "$name"
    run "$name" "${2:-60}" ;;
esac
