#!/usr/bin/env bash
# Builds the Debian package as a release does (the package preset: optimised, debug symbols split out,
# no tests or benchmarks) in a folder of its own, and holds it to lintian: no error, no warning. Then
# checks what it carries: the version, the fonts as a dependency and not as copies, the desktop files
# and the debug symbols beside it. The compiler cache makes every run after the first cost seconds.
set -euo pipefail
source=$1
build=$2
version=$3
work=$(mktemp -d "$build/package-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
if command -v ccache > /dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  # The same cached objects whatever this folder is called: paths relative to the source tree, the
  # working folder left out of the hash, the precompiled headers usable.
  export CCACHE_BASEDIR=$source CCACHE_NOHASHDIR=1
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
fi
run() { "$@" > "$work/step.log" 2>&1 || { cat "$work/step.log"; echo "failed: $*"; exit 1; }; }
cd "$source"
run cmake --preset package -B "$work"
run cmake --build "$work" -j "$(nproc)"
(cd "$work" && run cpack)
deb=$work/longshot_${version}_$(dpkg --print-architecture).deb
lintian --fail-on error,warning "$deb" 2>&1 | grep -v "running with root privileges" || true
lintian --fail-on error,warning "$deb" > /dev/null 2>&1 || { echo "lintian reports errors or warnings"; exit 1; }

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ]
grep -q "fonts-dejavu-core" <<< "$(dpkg-deb -f "$deb" Depends)"
contents=$(dpkg-deb -c "$deb")
for file in ./usr/games/longshot ./usr/share/man/man6/longshot.6.gz ./usr/share/doc/longshot/copyright \
            ./usr/share/applications/org.longshotgame.Longshot.desktop \
            ./usr/share/metainfo/org.longshotgame.Longshot.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/longshot.png ./usr/share/longshot/content/scenes/build.json; do
  grep -q " $file$" <<< "$contents" || { echo "the package lacks $file"; exit 1; }
done
if grep -q "\.ttf$" <<< "$contents"; then echo "the package carries copies of fonts"; exit 1; fi
symbols=$(dpkg-deb -c "$work/longshot-dbgsym_${version}_$(dpkg --print-architecture).ddeb")
grep -q "/usr/lib/debug/.build-id/.*\.debug$" <<< "$symbols" || { echo "no debug symbols beside the package"; exit 1; }
echo "package $version: lintian clean, debug symbols apart"
