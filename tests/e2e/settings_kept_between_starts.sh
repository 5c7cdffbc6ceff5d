#!/usr/bin/env bash
# Settings changed in one run of the game are stored and applied at the next start.
set -euo pipefail
game=$1
here=$(dirname "$0")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" scenario "$here/settings/change_settings.scn" --data-dir "$data"
"$game" scenario "$here/settings/settings_applied_at_start.scn" --data-dir "$data"
