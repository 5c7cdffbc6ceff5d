#!/usr/bin/env bash
# Numbers the game cannot use are refused where they come in, with a line saying which and why, and
# nothing runs or is stored: the command line's --seconds and --data-dir, the profile tool's ranged keys,
# and a scenario's set-pref and total waits. Each case must end within its timeout (a NaN time ran for
# ever).
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"

# refused WHAT TEXT -- ARGS...: the game exits non-zero and its error output holds TEXT.
refused() {
  local what=$1 text=$2
  shift 3
  local status=0
  timeout 60 "$game" "$@" > "$work/out.txt" 2> "$work/err.txt" || status=$?
  if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
    echo "$what: not refused (exit $status)" >&2; cat "$work/err.txt" >&2; exit 1
  fi
  grep -qF -- "$text" "$work/err.txt" || { echo "$what: no \"$text\" in:" >&2; cat "$work/err.txt" >&2; exit 1; }
}

for seconds in nan inf -inf -1 0 1e400; do
  refused "--seconds $seconds" "--seconds" -- --headless --seconds "$seconds" --data-dir "$data"
done
refused "an empty --data-dir" "--data-dir" -- --headless --frames 1 --data-dir ""
refused "prefs with an empty --data-dir" "--data-dir" -- prefs list --data-dir ""

while read -r key value text; do
  refused "prefs set $key $value" "$text" -- prefs set "$key" "$value" --data-dir "$data"
done <<'CASES'
Sensitivity 3e38 Sensitivity is the sensitivity slider's range, from 1 to 10
Sensitivity 0 Sensitivity is the sensitivity slider's range, from 1 to 10
Sensitivity -5 Sensitivity is the sensitivity slider's range, from 1 to 10
CurrentLevelOfStoryOne 2147483647 CurrentLevelOfStoryOne is a level index of story one, from 0 to 11
CurrentLevelOfStoryOne -1 CurrentLevelOfStoryOne is a level index of story one, from 0 to 11
CurrentLevelOfStoryTwo 2147483647 CurrentLevelOfStoryTwo is a level index of story two, from 0 to 19
LevelsOfStory_One 2147483647 LevelsOfStory_One is a count of story one's levels, from 0 to 10
LevelsOfStory_Two 21 LevelsOfStory_Two is a count of story two's levels, from 0 to 20
CurrentlySelectedPlayer 99 CurrentlySelectedPlayer is a rifle index, from 0 to 5
CurrentlySelectedPlayer -1 CurrentlySelectedPlayer is a rifle index, from 0 to 5
CASES
[ -z "$("$game" prefs list --data-dir "$data")" ] || { echo "a refused value was stored" >&2; exit 1; }
"$game" prefs set Sensitivity 10 --data-dir "$data" | grep -qx "Sensitivity = 10 (float)"
"$game" prefs set CurrentLevelOfStoryOne 11 --data-dir "$data" | grep -qx "CurrentLevelOfStoryOne = 11 (int)"

printf 'start\nset-pref Sensitivity 3e38\n' > "$work/sensitivity.scn"
refused "set-pref Sensitivity 3e38" "sensitivity.scn:2: set-pref: Sensitivity is the sensitivity slider's range" \
  -- scenario "$work/sensitivity.scn"

# A thousand hour-long waits are refused before anything runs.
{ echo start; for _ in $(seq 1000); do echo "wait 3600"; done; } > "$work/endless.scn"
refused "1,000 waits of an hour" "endless.scn:3: the scenario's waits add up to more than 3600 seconds" \
  -- scenario "$work/endless.scn"
printf 'start\nwait-frames 216000\nwait 1\n' > "$work/frames.scn"
refused "an hour of frames and a second" "frames.scn:3: the scenario's waits add up" -- scenario "$work/frames.scn"
