#!/usr/bin/env bash
# A scenario whose expectation does not hold exits 1 naming the line, the expected and the seen value;
# a malformed one is refused before anything runs.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/wrong.scn" <<'SCN'
# the first level's briefing waits frozen
set-pref Map 1
load-scene StoryOne_Levels
wait 0.5
expect-timescale 0
expect-text timeText "12:34"
SCN
if "$game" scenario "$work/wrong.scn" 2> "$work/err.txt"; then
  echo "a failing expectation passed" >&2; exit 1
fi
grep -qF "wrong.scn:6: expect-text: expected \"12:34\", saw" "$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }

printf 'start\nexpect-active Analytics maybe\n' > "$work/bad_value.scn"
"$game" scenario "$work/bad_value.scn" 2> "$work/err.txt" && { echo "a bad value passed" >&2; exit 1; }
grep -qF "bad_value.scn:2: expect-active: expect-active takes true or false" "$work/err.txt"

printf 'start\nwiat 2\n' > "$work/typo.scn"
"$game" scenario "$work/typo.scn" 2> "$work/err.txt" && { echo "an unknown command passed" >&2; exit 1; }
grep -qF 'typo.scn:2: unknown command "wiat"' "$work/err.txt"

printf 'expect-text "unclosed\n' > "$work/quote.scn"
"$game" scenario "$work/quote.scn" 2> "$work/err.txt" && { echo "an unclosed quote passed" >&2; exit 1; }
grep -qF "quote.scn:1: a quote is not closed" "$work/err.txt"

# `call` hands several arguments, and a vector written x,y, to the operation that takes them.
printf 'load-scene TownSquare\nwait-frames 1\ncall PlayerRifle Animator.SetBool Ready true\ncall PlayerRifle Animator.SetFloat Aim 0,-1\n' > "$work/calls.scn"
"$game" scenario "$work/calls.scn" 2> "$work/err.txt" && { echo "a vector for a float passed" >&2; exit 1; }
grep -qF 'calls.scn:4: call: "PlayerRifle" has no Animator.SetFloat taking those arguments' "$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }
