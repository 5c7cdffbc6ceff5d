#!/usr/bin/env bash
# `cmake --install` lays out the executable in games/, the content, the desktop entry, icons, metainfo,
# man page and copyright under a prefix, and the installed game finds its content there from any
# working folder, whatever the prefix. The fonts are the system's: none are copied.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix/usr" > /dev/null
game=$prefix/usr/games/longshot
[ -x "$game" ]
for file in share/longshot/content/scenes/build.json share/applications/org.longshotgame.Longshot.desktop \
            share/metainfo/org.longshotgame.Longshot.metainfo.xml share/man/man6/longshot.6.gz \
            share/doc/longshot/copyright share/doc/longshot/changelog.gz \
            share/icons/hicolor/16x16/apps/longshot.png share/icons/hicolor/256x256/apps/longshot.png; do
  [ -f "$prefix/usr/$file" ] || { echo "not installed: $file"; exit 1; }
done
if find "$prefix" -name "*.ttf" | grep -q .; then echo "fonts were copied"; exit 1; fi
grep -qF -- '\-\-version' <<< "$(zcat "$prefix/usr/share/man/man6/longshot.6.gz")"
cd "$prefix"
"$game" validate | grep -qxF "content in $prefix/usr/share/longshot/content is valid"
"$game" --headless --frames 30 --verbose --data-dir "$prefix/data" | grep -q "scene Startup loaded"
