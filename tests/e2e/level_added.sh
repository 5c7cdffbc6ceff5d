#!/usr/bin/env bash
# A designer adds a 21st mission to story two in a copy of the content: one new level file and one line
# in the story's list. The copy validates, and a player reaches the new mission through the menus and
# wins it (the scenario beside this script).
set -euo pipefail
game=$1
content=$2
scenario=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$content" "$work/content"
cd "$work/content"

# The one file: the gas-station hold-up again, under its own name, with texts and a reward of its own.
python3 - <<'PY'
import json
text = open("levels/story_two/level1.json").read().replace('"Level1"', '"Level21"')
level = json.loads(text)
level["description"] = "Level21 of StoryTwo_Levels: the gas-station hold-up once more."
level["fields"].update(objective="A new mission: the robber is back at the gas station.",
                       hint="A new mission: the officer's bar is draining.", cash=1234, experience=99)
json.dump(level, open("levels/story_two/level21.json", "w"), indent=1)
PY
# The one line.
sed -i 's|"@levels/story_two/level20"|&,\n        "@levels/story_two/level21"|' data/stories.json
# Apart from the comma the line before it takes, the list differs by that line alone.
changed=$(diff <(tr -d , < "$content/data/stories.json") <(tr -d , < data/stories.json) | grep -c '^[<>]' || true)
[ "$changed" = 1 ] || { echo "the story's list changed by $changed lines, not one" >&2; exit 1; }

"$game" validate "$work/content" > /dev/null
"$game" --content "$work/content" scenario "$scenario"
