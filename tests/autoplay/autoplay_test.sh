#!/usr/bin/env bash
# The autoplay wins the game's levels headless from the menu, the same way every run: the run
# prints a "level N won in S s" line for each level, in order, and its closing line; a second
# run with the game's log prints the same bytes again. Prints how long the levels took.
# Usage: autoplay_test.sh GAME LEVELS [SCENES] (LEVELS: "all", or a list such as 1,2; SCENES: a
# scene folder searched before the game's own)
set -euo pipefail
game=$1 levels=$2 scenes=${3:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "autoplay test: $*"; exit 1; }

args=(--headless --autoplay --seed 12345)
[ -z "$scenes" ] || args+=(--scenes "$scenes")
[ "$levels" = all ] && count=12 || { args+=(--levels "$levels"); count=$(tr ',' '\n' <<<"$levels" | wc -l); }

start=$(date +%s%N)
status=0
"$game" "${args[@]}" --log >"$tmp/first.out" 2>"$tmp/first.err" || status=$?
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
cat "$tmp/first.out"
[ "$status" -eq 0 ] || fail "expected exit 0, got $status"

expected=$([ "$levels" = all ] && seq 1 12 || tr ',' '\n' <<<"$levels")
got=$(grep -oE '^level [0-9]+ won in [0-9]+\.[0-9] s$' "$tmp/first.out" | awk '{print $2}')
[ "$got" = "$expected" ] || fail "expected the won lines of levels $(echo $expected), got: $(cat "$tmp/first.out")"
[ "$(grep -c . "$tmp/first.out")" -eq $((count + 1)) ] || fail "expected one line a level and the closing line"
grep -q "^autoplay: $count of $count levels won in " "$tmp/first.out" || fail "expected the closing line"

"$game" "${args[@]}" --log >"$tmp/second.out" 2>"$tmp/second.err" || fail "the second run failed"
cmp -s "$tmp/first.out" "$tmp/second.out" || fail "the second run printed other lines: $(diff "$tmp/first.out" "$tmp/second.out")"
cmp -s "$tmp/first.err" "$tmp/second.err" || fail "the second run logged otherwise: $(diff "$tmp/first.err" "$tmp/second.err" | head -5)"
printf 'autoplay test: %d levels won headless in %d.%03d s of wall time (one run)\n' "$count" $((elapsed_ms / 1000)) $((elapsed_ms % 1000))
