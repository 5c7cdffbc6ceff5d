#!/usr/bin/env bash
# `cmake --install` lays out the executable, the content and the fonts under a prefix, and the installed
# game finds its content there from any working folder, whatever the prefix.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix/usr" > /dev/null
game=$prefix/usr/bin/longshot
[ -x "$game" ]
[ -f "$prefix/usr/share/longshot/content/scenes/build.json" ]
[ -f "$prefix/usr/share/longshot/content/fonts/DejaVuSans.ttf" ]
[ -f "$prefix/usr/share/longshot/content/fonts/DejaVuSans-Bold.ttf" ]
cd "$prefix"
"$game" validate | grep -qxF "content in $prefix/usr/share/longshot/content is valid"
"$game" --headless --frames 30 --verbose --data-dir "$prefix/data" | grep -q "scene Startup loaded"
