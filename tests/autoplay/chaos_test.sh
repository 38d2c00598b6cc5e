#!/usr/bin/env bash
# The chaos autoplay: the autoplay plays the levels headless while random player input is mixed
# in (busyday --autoplay --chaos RATE). Every level must end through its own flow, won or
# failed through its popup: never stuck, never an error line in the log, never a crash or a
# sanitizer report. A failed level ends that run; the next run, with the next seed, goes on
# from the level after it, until LEVELS levels have been played. The first run is made twice
# and must print the same bytes (a seed gives the same run).
#   chaos_test.sh BUSYDAY LEVELS RATE FIRST_SEED [PARALLEL]
# prints one line per fault (level, seed, what happened) and the figures at the end.
set -uo pipefail
game=$1 levels=$2 rate=$3 seed=$4 parallel=${5:-1}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
start=$(date +%s)

# One run: the plan from level $1 on (to 12, or as many as are still to play) with seed $2,
# its output in $tmp/$2.out and .err.
play() {
  local from=$1 s=$2 plan
  plan=$(seq -s, "$from" $((from + levels - played - 1 < 12 ? from + levels - played - 1 : 12)))
  "$game" --headless --autoplay --levels "$plan" --chaos "$rate" --seed "$s" --log >"$tmp/$s.out" 2>"$tmp/$s.err"
  echo $? >"$tmp/$s.status"
}

played=0
play 1 "$seed"
cp "$tmp/$seed.out" "$tmp/again.ref.out" && cp "$tmp/$seed.err" "$tmp/again.ref.err"
play 1 "$seed"
faults=0
if ! cmp -s "$tmp/$seed.out" "$tmp/again.ref.out" || ! cmp -s "$tmp/$seed.err" "$tmp/again.ref.err"; then
  echo "chaos: seed $seed gave two different runs"
  faults=$((faults + 1))
fi

played=0 won=0 failed=0 runs=0 from=1
declare -A wonAt failedAt
# The figures and faults of the run of seed $1; `from` becomes the level after its last.
tally() {
  local s=$1 out=$tmp/$1.out err=$tmp/$1.err status w f last
  status=$(cat "$tmp/$s.status")
  runs=$((runs + 1))
  w=$(grep -c '^level [0-9]* won in' "$out")
  f=$(grep -c '^level [0-9]* failed after .*: the level-failed popup showed' "$out")
  won=$((won + w)) failed=$((failed + f)) played=$((played + w + f))
  for n in $(grep -o '^level [0-9]* won in' "$out" | cut -d' ' -f2); do wonAt[$n]=$((${wonAt[$n]:-0} + 1)); done
  for n in $(grep -o '^level [0-9]* failed after' "$out" | cut -d' ' -f2); do failedAt[$n]=$((${failedAt[$n]:-0} + 1)); done
  # Stuck, or kept from its level: every other level line but "not played" after a failure.
  while read -r line; do
    echo "chaos: seed $s: $line"
    faults=$((faults + 1))
  done < <(grep '^level ' "$out" | grep -v -e ' won in ' -e 'the level-failed popup showed' -e 'not played: level [0-9]* was not won')
  while read -r line; do
    echo "chaos: seed $s: error line: $line"
    faults=$((faults + 1))
  done < <(grep -e '^error: ' -e 'runtime error' -e 'Sanitizer' -e 'terminate called' "$err" | head -5)
  # The exit status is 1 for a level not won; anything else is a crash.
  if [ "$status" -gt 1 ]; then
    echo "chaos: seed $s: the run ended with status $status: $(tail -3 "$err" | tr '\n' ' ')"
    faults=$((faults + 1))
  fi
  last=$(grep -o '^level [0-9]* \(won\|failed\)' "$out" | tail -1 | cut -d' ' -f2)
  from=$(( ${last:-0} % 12 + 1 ))
}

tally "$seed"
next=$((seed + 1))
# Then PARALLEL seeds at a time, each batch from the level where the one before left off.
while [ "$played" -lt "$levels" ]; do
  batch=()
  for ((i = 0; i < parallel; ++i)); do batch+=($((next + i))); done
  next=$((next + parallel))
  for s in "${batch[@]}"; do play "$from" "$s" & done
  wait
  for s in "${batch[@]}"; do tally "$s"; done
done
each=""
for n in $(seq 1 12); do each+=" $n:${wonAt[$n]:-0}/${failedAt[$n]:-0}"; done
echo "chaos: won/failed by level:$each"
echo "chaos: $played levels played ($won won, $failed failed through their popup) in $runs runs at $rate episodes a second," \
  "$faults faults, $(($(date +%s) - start)) s"
[ "$faults" -eq 0 ]
