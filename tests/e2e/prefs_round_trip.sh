#!/usr/bin/env bash
# `longshot prefs` writes typed values into the profile, keeps a key's type and refuses a bad value.
set -euo pipefail
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
p() { "$game" prefs "$@" --data-dir "$data"; }

p set Cash 120 | grep -qx "Cash = 120 (int)"
p set Sensitivity 2.5 | grep -qx "Sensitivity = 2.5 (float)"
p set PlayerName "Kit Cole" | grep -qx "PlayerName = Kit Cole (string)"
p set Cash 7.5 2>/dev/null && { echo "a float was stored into an int key" >&2; exit 1; }
[ "$(p get Cash)" = "120" ]
p list | grep -qx "Sensitivity float 2.5"
p get Missing 2>/dev/null && { echo "a missing key was read" >&2; exit 1; }
p reset | grep -q cleared
[ -z "$(p list)" ]

# A value that does not fit the key's type is refused, for the game's keys and for new ones alike.
for bad in "Cash 12345678901" "Cash +5" "Sensitivity nan" "Sensitivity inf" "NewKey +5" "NewKey nan" \
           "NewKey inf" "NewKey 12345678901" "Map 2.5"; do
  # shellcheck disable=SC2086
  p set $bad 2>/dev/null && { echo "prefs set $bad was stored" >&2; exit 1; }
done
[ -z "$(p list)" ] || { echo "a refused value was stored:" >&2; p list >&2; exit 1; }
p set Sensitivity 3 | grep -qx "Sensitivity = 3 (float)"
p set NewKey -7 | grep -qx "NewKey = -7 (int)"

# Where the profile cannot be kept, nothing is acknowledged: every command exits 1 and says so.
odd=$(mktemp -d)
trap 'rm -rf "$data" "$odd"' EXIT
mkdir -p "$odd/pipe" "$odd/folder/profile.db" "$odd/link" "$odd/corrupt"
mkfifo "$odd/pipe/profile.db"
ln -s "$odd/nowhere/profile.db" "$odd/link/profile.db"
for place in pipe folder link; do
  if timeout 20 "$game" prefs set Cash 5 --data-dir "$odd/$place" > "$odd/out.txt" 2> "$odd/err.txt"; then
    echo "prefs set acknowledged a write to a $place" >&2; exit 1
  fi
  grep -qF "cannot be used" "$odd/err.txt" || { echo "$place:" >&2; cat "$odd/err.txt" >&2; exit 1; }
  [ ! -s "$odd/out.txt" ] || { echo "$place: printed a value it did not keep" >&2; exit 1; }
done

# Twelve writers at once on a corrupt profile: one moves it aside, every value is kept.
head -c 8192 /dev/urandom > "$odd/corrupt/profile.db"
for i in $(seq 1 12); do "$game" prefs set "Writer$i" "$i" --data-dir "$odd/corrupt" > /dev/null 2>&1 & done
wait
for i in $(seq 1 12); do
  [ "$("$game" prefs get "Writer$i" --data-dir "$odd/corrupt")" = "$i" ] || { echo "Writer$i was lost" >&2; exit 1; }
done
