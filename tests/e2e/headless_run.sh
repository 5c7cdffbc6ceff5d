#!/usr/bin/env bash
# `longshot --headless` starts the first scene of the list, runs the frames asked for and stops.
set -euo pipefail
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=$("$game" --headless --frames 90 --verbose --data-dir "$data" --seed 7)
echo "$out" | grep -q "scene Startup loaded"
echo "$out" | grep -q "stopped after 90 frames"
"$game" --headless --seconds 0.5 --data-dir "$data" --scene Startup
if "$game" --headless --frames 1 --data-dir "$data" --scene NoSuchScene 2> "$data/err.txt"; then
  echo "an unknown scene started" >&2; exit 1
fi
grep -q "NoSuchScene" "$data/err.txt"
