#!/usr/bin/env bash
# scripts/check_layers passes on the repository's game/, then fails on copies of it with one fault
# each, naming the file, the line and the edge.
set -euo pipefail
repo=$1
check=$repo/scripts/check_layers
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$check" --root "$repo" >/dev/null || { echo "the game itself fails the layer check"; exit 1; }

# Each case: a name, an edit made inside the copy, and the message the check must print.
include_edit="echo '#include \"game/flow/game_state_manager.h\"' >> game/combat/hit_tyre.cpp"
include_line="game/combat/hit_tyre.cpp:[0-9]+: combat includes game/flow/game_state_manager.h of flow, a back edge"
link_edit="sed -i 's/ls_game_session)/ls_game_session ls_game_menus)/' game/effects/CMakeLists.txt"
link_line="game/effects/CMakeLists.txt:[0-9]+: effects links ls_game_menus of menus, a back edge"
cases=(
  "include|$include_edit|$include_line"
  "link|$link_edit|$link_line"
  "table|sed -i 's/^session: profile$/session: profile flow/' game/layers.txt|game/layers.txt:[0-9]+: session uses flow, which is not listed below it"
  "folder|mkdir game/radio && touch game/radio/radio.cpp|game/radio/: not in game/layers.txt"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name edit expected <<<"$entry"
  copy=$work/$name
  mkdir -p "$copy"
  cp -r "$repo/game" "$copy/game"
  (cd "$copy" && eval "$edit")
  if output=$("$check" --root "$copy" 2>&1); then
    echo "$name: the check passed a copy with a back edge"
    exit 1
  fi
  if ! grep -Eq "$expected" <<<"$output"; then
    printf '%s: expected /%s/ in:\n%s\n' "$name" "$expected" "$output"
    exit 1
  fi
  if [ "$(grep -c 'a back edge\|not listed\|not in game' <<<"$output")" != 1 ]; then
    printf '%s: expected exactly one problem in:\n%s\n' "$name" "$output"
    exit 1
  fi
done
echo "the layer check passes the game and names every back edge it was given"
