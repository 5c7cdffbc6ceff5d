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

# wait-until waits only for an expectation, and says when it never came.
printf 'start\nwait-until 5 click playButton\n' > "$work/until_click.scn"
"$game" scenario "$work/until_click.scn" 2> "$work/err.txt" && { echo "wait-until on a click passed" >&2; exit 1; }
grep -qF 'until_click.scn:2: wait-until waits for an expectation' "$work/err.txt"
printf 'set-pref Map 1\nload-scene StoryOne_Levels\nwait-until 0.5 expect-timescale 0.5\n' > "$work/until_late.scn"
"$game" scenario "$work/until_late.scn" 2> "$work/err.txt" && { echo "a wait-until that never held passed" >&2; exit 1; }
grep -qF 'until_late.scn:3: wait-until: not within 0.5 s: expected time scale 0.5, saw 0' "$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }

printf 'expect-text "unclosed\n' > "$work/quote.scn"
"$game" scenario "$work/quote.scn" 2> "$work/err.txt" && { echo "an unclosed quote passed" >&2; exit 1; }
grep -qF "quote.scn:1: a quote is not closed" "$work/err.txt"

# `call` hands several arguments, and a vector written x,y, to the operation that takes them.
printf 'load-scene TownSquare\nwait-frames 1\ncall PlayerRifle Animator.SetBool Ready true\ncall PlayerRifle Animator.SetFloat Aim 0,-1\n' > "$work/calls.scn"
"$game" scenario "$work/calls.scn" 2> "$work/err.txt" && { echo "a vector for a float passed" >&2; exit 1; }
grep -qF 'calls.scn:4: call: "PlayerRifle" has no Animator.SetFloat taking those arguments' "$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }
# Files that are no scenario: a folder, an empty file.
mkdir "$work/folder.scn"
"$game" scenario "$work/folder.scn" 2> "$work/err.txt" && { echo "a folder passed as a scenario" >&2; exit 1; }
grep -qF "folder.scn: not a file" "$work/err.txt"
: > "$work/empty.scn"
"$game" scenario "$work/empty.scn" 2> "$work/err.txt" && { echo "an empty scenario passed" >&2; exit 1; }
grep -qF "empty.scn: holds no commands" "$work/err.txt"

# Waits that would never end and numbers that are no numbers fail their line at once.
check() {
  printf 'start\n%s\n' "$1" > "$work/line.scn"
  if timeout 60 "$game" scenario "$work/line.scn" 2> "$work/err.txt"; then
    echo "\"$1\" passed" >&2; exit 1
  fi
  grep -qF "line.scn:2: $2" "$work/err.txt" || { echo "\"$1\":" >&2; cat "$work/err.txt" >&2; exit 1; }
}
check "wait inf" "wait: a time is a number of seconds from 0 to 3600"
check "wait 1e30" "wait: a time is a number of seconds from 0 to 3600"
check "wait nan" "wait: a time is a number of seconds from 0 to 3600"
check "hold Fire1 inf" "hold: a time is a number of seconds from 0 to 3600"
check "wait-frames 2147483647" "wait-frames: a frame count is a whole number from 0 to 216000"
check "axis Horizontal nan 1" "axis: axis takes a name, a value and a number of seconds"
check "axis Horizontal 1 inf" "axis: axis takes a name, a value and a number of seconds"
check "call * AnalyticsScript.Nothing nan" "call: "

# A click a player could not make fails the scenario.
printf 'set-pref Map 1\nload-scene StoryOne_Levels\nwait-frames 2\nclick nextButton\n' > "$work/inactive.scn"
"$game" scenario "$work/inactive.scn" 2> "$work/err.txt" && { echo "a click on an inactive button passed" >&2; exit 1; }
grep -qF 'inactive.scn:4: click: "nextButton" is inactive: a player cannot click it' "$work/err.txt"

# The person commands refuse what no hand could do, and say what they saw.
check "drag 10,10 nowhere" 'drag: "nowhere" is no point x,y and '
check "drag 10,10 20,20 0" "drag: a speed is pixels a second above 0"
check "tap 5,5 nan" "tap: a time is a number of seconds from 0 to 3600"
check "wheel 1.5" "wheel: a wheel turns by whole notches, -100 to 100"
check "pinch 10 -5" "pinch: a pinch goes from one gap between the fingers to another, pixels"
check "key-down NoSuchKey" 'key-down: "NoSuchKey" is no key the window knows'
check "hold-key LeftShift inf" "hold-key: a time is a number of seconds from 0 to 3600"
check "aim Analytics" 'aim: "Analytics" has no solid collider to aim at'
printf 'set-pref Map 1\nload-scene StoryOne_Levels\nwait-frames 2\ntap nextButton\n' > "$work/tap_inactive.scn"
"$game" scenario "$work/tap_inactive.scn" 2> "$work/err.txt" && { echo "a tap on an inactive button passed" >&2; exit 1; }
grep -qF 'tap_inactive.scn:4: tap: "nextButton" is inactive: a person cannot see it' "$work/err.txt"
# An aim given too little time says how far off the crosshair still was.
printf 'set-pref Map 1\nset-pref CurrentLevelOfStoryOne 0\nload-scene StoryOne_Levels\nwait-frames 2\ntap playButton\naim Level1/TerraceGunman/Hips/Spine/Head 0.3\n' > "$work/aim_short.scn"
"$game" scenario "$work/aim_short.scn" 2> "$work/err.txt" && { echo "an aim without the time for it passed" >&2; exit 1; }
grep -qE 'aim_short.scn:6: aim: the crosshair did not come onto "Head" within 0.3 s: it was [0-9]+ px (left|right) and [0-9]+ px (above|below) of where it had to be' "$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }
