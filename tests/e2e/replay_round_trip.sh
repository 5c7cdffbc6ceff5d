#!/usr/bin/env bash
# A session recorded with --record replays headless to the same end: outcome, cash, events and the
# scene's state. A recording changed by one input ends otherwise and says so; a file that is no
# recording is refused with its line; what a recording cannot hold is refused at once.
set -euo pipefail
game=$1
walkthrough=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A won level, played by a scenario at a seed of its own: clicks, the zoom slider, swipes, held keys,
# aim and fire.
"$game" scenario "$walkthrough" --seed 3 --record "$work/won.rec" > /dev/null
grep -qx 'seed 3' "$work/won.rec"
grep -qx 'result outcome won' "$work/won.rec"
"$game" replay "$work/won.rec" > "$work/out.txt" 2> "$work/err.txt" || { cat "$work/out.txt" "$work/err.txt" >&2; exit 1; }
grep -qx 'result outcome won' "$work/out.txt"
grep -qx 'replay: ended as the recorded session did' "$work/out.txt"

# The same recording with the shot left out ends otherwise, and the replay says how it was recorded.
grep -v '^button Fire1 down' "$work/won.rec" > "$work/no_shot.rec"
if "$game" replay "$work/no_shot.rec" > "$work/out.txt" 2> "$work/err.txt"; then
  echo "a recording without its shot replayed to the same end" >&2; exit 1
fi
grep -qF 'replay: the recorded session ended otherwise:' "$work/err.txt"
grep -qF '  result outcome won' "$work/err.txt"
grep -qx 'result outcome none' "$work/out.txt"

# A headless run records its frames too.
"$game" --headless --frames 30 --record "$work/headless.rec" --data-dir "$work/profile"
[ "$(grep -c '^frame ' "$work/headless.rec")" = 30 ]
"$game" replay "$work/headless.rec" | grep -qx 'replay: ended as the recorded session did'

# Files that are no recording, and broken lines.
printf 'seed 1\n' > "$work/headerless.rec"
"$game" replay "$work/headerless.rec" 2> "$work/err.txt" && { echo "a file without the header replayed" >&2; exit 1; }
grep -qF 'headerless.rec: not a recording of the game' "$work/err.txt"
printf 'longshot-replay 1\nframe nan\n' > "$work/nan.rec"
"$game" replay "$work/nan.rec" 2> "$work/err.txt" && { echo "a frame of nan seconds replayed" >&2; exit 1; }
grep -qF '"frame nan" is no frame length' "$work/err.txt"
printf 'longshot-replay 1\nbutton Fire1 sideways 1\nframe 0.02\n' > "$work/bad_item.rec"
"$game" replay "$work/bad_item.rec" 2> "$work/err.txt" && { echo "a broken item replayed" >&2; exit 1; }
grep -qF 'replay: frame 1: "button Fire1 sideways 1" is no item a recording holds' "$work/err.txt"
"$game" replay "$work/missing.rec" 2> "$work/err.txt" && { echo "a missing file replayed" >&2; exit 1; }
grep -qF 'missing.rec: no such file' "$work/err.txt"
# A scenario's call reaches into the game past its input: a recording cannot hold it.
printf 'load-scene TownSquare\nwait-frames 1\ncall PlayerRifle Animator.SetBool Ready true\n' > "$work/call.scn"
"$game" scenario "$work/call.scn" --record "$work/call.rec" 2> "$work/err.txt" && { echo "a recorded call passed" >&2; exit 1; }
grep -qF 'call.scn:3: call: a recording cannot hold a call' "$work/err.txt"
