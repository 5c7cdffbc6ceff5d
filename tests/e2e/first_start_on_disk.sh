#!/usr/bin/env bash
# A first start with an empty data folder fills the profile on disk and reaches the menu; a later start
# rewrites none of it but the menu's return flag.
set -euo pipefail
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=$("$game" --headless --seconds 4 --verbose --data-dir "$data")
echo "$out" | grep -q "scene Menus loaded"
test "$("$game" prefs get FirstRun --data-dir "$data")" = 3
test "$("$game" prefs get Cash --data-dir "$data")" = 100
test "$("$game" prefs get PlayerName --data-dir "$data")" = Vantrel
"$game" prefs set Cash 250 --data-dir "$data" >/dev/null
"$game" prefs set Next 3 --data-dir "$data" >/dev/null
"$game" --headless --seconds 0.5 --data-dir "$data"
test "$("$game" prefs get Cash --data-dir "$data")" = 250
test "$("$game" prefs get Next --data-dir "$data")" = 0
