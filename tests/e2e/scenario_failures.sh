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
# A repeat plays its lines up to its end until its expectation holds, one level deep, and says when it
# never did.
refused() {
  printf "$1" > "$work/repeat.scn"
  "$game" scenario "$work/repeat.scn" 2> "$work/err.txt" && { echo "\"$1\" passed" >&2; exit 1; }
  grep -qF "repeat.scn:$2" "$work/err.txt" || { echo "\"$1\":" >&2; cat "$work/err.txt" >&2; exit 1; }
}
refused 'start\nrepeat 3 until expect-timescale 1\nwait 1\n' "2: repeat has no end"
refused 'start\nwait 1\nend\n' "3: end without a repeat"
refused 'start\nrepeat 3 until expect-timescale 1\nrepeat 2 until expect-timescale 1\nend\nend\n' "3: a repeat inside a repeat (line 2)"
refused 'start\nrepeat 3 while expect-timescale 1\nend\n' "2: repeat plays the lines up to its end until an expectation holds"
refused 'start\nrepeat 3 until click playButton\nend\n' "2: repeat plays the lines up to its end until an expectation holds"
refused 'set-pref Map 1\nload-scene StoryOne_Levels\nrepeat 2 until expect-timescale 0.5\nwait 0.1\nend\n' \
  "3: repeat: still not after 2 rounds: expected time scale 0.5, saw 0"
refused 'start\nrepeat 0 until expect-timescale 0.5\nend\n' "2: repeat: a repeat plays 1 to 1000 rounds"
# A repeat's waits count once for each of its rounds towards the scenario's hour.
refused 'start\nrepeat 400 until expect-timescale 9\nwait 10\nend\n' "3: the scenario's waits add up to more than 3600"
# A repeat whose expectation holds at once plays nothing; the lines after its end play on.
printf 'start\nset-pref Cash 5\nrepeat 2 until expect-pref Cash 5\nset-pref Cash 9\nend\nexpect-pref Cash 5\n' > "$work/held.scn"
"$game" scenario "$work/held.scn" > /dev/null 2> "$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }
# A sum the profile's numbers make, read when it is checked.
printf 'start\nset-pref Cash 1\nset-pref Gold 2\nexpect-pref Cash "1 + 0 * Gold"\nexpect-pref Cash "2 * Gold + -3"\nexpect-pref Cash "Gold + 1"\n' > "$work/sum.scn"
"$game" scenario "$work/sum.scn" 2> "$work/err.txt" && { echo "a wrong sum passed" >&2; exit 1; }
grep -qF 'sum.scn:6: expect-pref: expected Cash = Gold + 1 (3), saw "1"' "$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }
printf 'start\nexpect-pref Cash "25 * NoSuchKey"\n' > "$work/sum_key.scn"
"$game" scenario "$work/sum_key.scn" 2> "$work/err.txt" && { echo "a sum over a missing key passed" >&2; exit 1; }
grep -qF 'sum_key.scn:2: expect-pref: "25 * NoSuchKey" is no sum of numbers and profile keys holding numbers' "$work/err.txt"

# What a player sees of a crowd: the town square has no prisoner to count or to aim at.
printf 'load-scene TownSquare\nwait-frames 2\nexpect-in-sight Prisoner 0\naim-at-nearest Prisoner PlayerRifle Hips/Spine\n' > "$work/crowd.scn"
"$game" scenario "$work/crowd.scn" 2> "$work/err.txt" && { echo "an aim at nobody passed" >&2; exit 1; }
grep -qF 'crowd.scn:4: aim-at-nearest: no live object tagged "Prisoner" with a part "Hips/Spine" is in sight' \
  "$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }
# Counts of a crowd: "N+" is N or more; expect-live counts those out of sight as well.
printf 'load-scene TownSquare\nwait-frames 2\nexpect-live Prisoner 0\nexpect-in-sight Prisoner 0+\nexpect-live Prisoner 1+\n' > "$work/count.scn"
"$game" scenario "$work/count.scn" 2> "$work/err.txt" && { echo "a crowd that is not there passed" >&2; exit 1; }
grep -qF 'count.scn:5: expect-live: expected 1 or more live "Prisoner", saw 0' "$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }
check "expect-live Prisoner +" 'expect-live: a count is a whole number from 0, or N+ for N or more'
check "expect-in-sight Prisoner -1+" 'expect-in-sight: a count is a whole number from 0, or N+ for N or more'
# Expectations joined by "or": one holding is enough, each is checked as its own line, and a wait for
# none of them says what each saw.
printf 'start\nset-pref Cash 5\nwait-until 1 expect-pref Cash 4 or expect-pref Cash 5\nrepeat 2 until expect-pref Cash 9 or expect-pref Cash 5\nset-pref Cash 7\nend\nexpect-pref Cash 5\n' > "$work/or.scn"
"$game" scenario "$work/or.scn" > /dev/null 2> "$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }
printf 'start\nset-pref Cash 0\nwait-until 0.1 expect-pref Cash 4 or expect-timescale 7\n' > "$work/or_late.scn"
"$game" scenario "$work/or_late.scn" 2> "$work/err.txt" && { echo "a wait for neither passed" >&2; exit 1; }
grep -qF 'or_late.scn:3: wait-until: not within 0.1 s: expected Cash = "4", saw "0"; expected time scale 7, saw 1' "$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }
for line in "wait-until 1 expect-pref Cash 4 or" "wait-until 1 expect-pref Cash 4 or wait 1" "wait-until 1 expect-pref Cash or expect-timescale 1"; do
  printf 'start\n%s\n' "$line" > "$work/or_bad.scn"
  "$game" scenario "$work/or_bad.scn" 2> "$work/err.txt" && { echo "\"$line\" passed" >&2; exit 1; }
  grep -qF 'or_bad.scn:2: wait-until waits for an expectation' "$work/err.txt" || { echo "\"$line\":" >&2; cat "$work/err.txt" >&2; exit 1; }
done
# hold-key counts towards the scenario's hour as the other waits do.
printf 'start\nhold-key LeftShift 3000\nhold-key LeftShift 3000\n' > "$work/hold_key.scn"
"$game" scenario "$work/hold_key.scn" 2> "$work/err.txt" && { echo "two hours of held keys passed" >&2; exit 1; }
grep -qF "hold_key.scn:3: the scenario's waits add up to more than 3600" "$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }
