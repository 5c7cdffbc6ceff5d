#!/usr/bin/env bash
# The executable's command line: --version prints the project's version; a usage error exits 2 with one
# short line on standard error and nothing on standard output; a plain run prints nothing but what
# went wrong, and no sound card is one line.
set -euo pipefail
game=$1
version=$2
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

[ "$("$game" --version)" = "longshot $version" ]
grep -q "^Usage: longshot " <<< "$("$game" --help)"

usage_error() {
  local status=0
  "$game" "$@" > "$out" 2> "$err" || status=$?
  [ "$status" = 2 ] || { echo "$*: exit $status, not 2"; cat "$err"; exit 1; }
  [ ! -s "$out" ] || { echo "$*: wrote to standard output"; exit 1; }
  [ "$(wc -l < "$err")" = 1 ] || { echo "$*: not one line:"; cat "$err"; exit 1; }
  grep -q "^longshot: .* (see longshot --help)$" "$err" || { echo "$*: $(cat "$err")"; exit 1; }
}
usage_error --no-such-option
usage_error --frames 0
grep -qF -- "--frames: must be a whole number from 1 to 2147483647 (got 0)" "$err"
usage_error --frames 2.5
usage_error --seconds -1
usage_error --quality 9
usage_error scenario
usage_error soak --missions 0
usage_error prefs get a b c d

# A run without --verbose: no info line (the ads adapter, the GL version), and a sound output that
# cannot be found is one line, without the sound libraries' own.
data=$(mktemp -d)
trap 'rm -rf "$out" "$err" "$data"' EXIT
ALSOFT_DRIVERS=no-such-driver SDL_VIDEODRIVER=offscreen "$game" --frames 20 --data-dir "$data" > "$out" 2> "$err"
[ "$(cat "$err")" = 'audio: no sound output "default" could be opened; the game plays silent' ] || {
  echo "a plain run wrote:"; cat "$err"; exit 1; }
verbose=$(ALSOFT_DRIVERS=null "$game" --headless --frames 200 --data-dir "$data" --verbose 2>&1)
grep -qx "Adapter: LocalAds is initialized." <<< "$verbose"
