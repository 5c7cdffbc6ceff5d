#!/usr/bin/env bash
# `longshot validate` passes the game's content and refuses a copy with one broken file, naming it.
set -euo pipefail
game=$1
content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$game" validate "$content" > "$work/ok.txt"
grep -q "is valid" "$work/ok.txt"

cp -r "$content" "$work/content"
# An unknown component type in the start scene.
sed -i 's/"AnalyticsScript"/"AnalyticScript"/' "$work/content/scenes/Startup.json"
if "$game" validate "$work/content" 2> "$work/errors.txt"; then
  echo "validate accepted a broken copy" >&2
  exit 1
fi
grep -qF 'scenes/Startup.json: Analytics: components[0]: unknown component type "AnalyticScript"' "$work/errors.txt" || {
  echo "unexpected message:" >&2; cat "$work/errors.txt" >&2; exit 1; }
