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
