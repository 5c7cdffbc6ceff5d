#!/usr/bin/env bash
# A scenario's last line tells the game seconds played and the shots fired, whether it passed or failed:
# the frozen briefing counts no time, each pull of the trigger that fires counts one shot (the two pulls
# are five seconds apart, so the rifle is ready for the second).
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/two_shots.scn" <<'SCN'
set-pref Map 1
set-pref CurrentLevelOfStoryOne 11
load-scene StoryOne_Levels
wait 3
click playButton
wait 2
fire
wait 5
fire
wait 1
SCN
"$game" scenario "$work/two_shots.scn" > "$work/out.txt"
grep -qE "^two_shots.scn: 10 commands, every expectation held; 8\.[0-3] game seconds, 2 shots fired$" "$work/out.txt" \
  || { cat "$work/out.txt" >&2; exit 1; }

printf 'set-pref Map 1\nset-pref CurrentLevelOfStoryOne 11\nload-scene StoryOne_Levels\nwait-frames 2\nclick playButton\nwait 1\nexpect-active levelCompletedScreen true\n' > "$work/lost.scn"
if "$game" scenario "$work/lost.scn" > "$work/out.txt" 2> "$work/err.txt"; then
  echo "a failing expectation passed" >&2; exit 1
fi
grep -qE "^lost.scn: failed after 1\.[0-2] game seconds, 0 shots fired$" "$work/out.txt" || { cat "$work/out.txt" >&2; exit 1; }
