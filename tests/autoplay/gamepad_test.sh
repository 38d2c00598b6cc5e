#!/usr/bin/env bash
# The levels won with the gamepad alone: the autoplay plays from the menu on SDL's virtual game
# controller (no device needed), its recording holds the pad's buttons and sticks and no key,
# click or drag, and the recording replays to the same log.
# Usage: gamepad_test.sh GAME LEVELS (a list such as 1,5)
set -euo pipefail
game=$1 levels=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "gamepad test: $*"; exit 1; }

status=0
"$game" --headless --autoplay --gamepad --levels "$levels" --seed 12345 --record "$tmp/pad.rec" --log >"$tmp/out" 2>"$tmp/log" || status=$?
cat "$tmp/out"
[ "$status" -eq 0 ] || fail "expected exit 0, got $status"
count=$(tr ',' '\n' <<<"$levels" | wc -l)
grep -q "^autoplay: $count of $count levels won in " "$tmp/out" || fail "expected levels $levels won"

words() { grep -oE "(^| )$1:[^ ]+" "$tmp/pad.rec" | wc -l; }
[ "$(words bd)" -gt 0 ] || fail "expected pad buttons in the recording"
[ "$(words ax)" -gt 0 ] || fail "expected pad axes in the recording"
for w in kd kh pd pm pu; do
    [ "$(words $w)" -eq 0 ] || fail "expected no $w: input in a run on the pad, got $(words $w)"
done

"$game" --headless --replay "$tmp/pad.rec" --log >/dev/null 2>"$tmp/replayed" || fail "the replay failed"
# The replay also names each scene it loads.
diff <(grep -v '^scene ' "$tmp/replayed") "$tmp/log" >/dev/null || fail "the replay logged otherwise: $(diff <(grep -v '^scene ' "$tmp/replayed") "$tmp/log" | head -5)"
echo "gamepad test: levels $levels won on the virtual pad, $(words bd) button presses, $(words ax) stick and trigger moves, replayed alike"
