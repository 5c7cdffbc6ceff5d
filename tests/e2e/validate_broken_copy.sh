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

# One defect a copy, each named by validate: files the game needs, numbers out of range, and files no
# scene refers to but the game would still load. Each change runs in the copy's folder.
broken() {
  local what=$1 expected=$2 change=$3
  rm -rf "$work/copy" && cp -r "$content" "$work/copy"
  (cd "$work/copy" && eval "$change")
  if "$game" validate "$work/copy" 2> "$work/errors.txt"; then
    echo "validate accepted a copy with $what" >&2; exit 1
  fi
  grep -qF -- "$expected" "$work/errors.txt" || {
    echo "$what: expected \"$expected\", got:" >&2; cat "$work/errors.txt" >&2; exit 1; }
}
broken "no layer file" "physics/layers.json: no such file" "rm physics/layers.json"
broken "a malformed layer file" "physics/layers.json: (file): not JSON" "echo '{\"layers\": ' > physics/layers.json"
broken "a number too large in the scene list" "scenes/build.json: not JSON (line 1: number overflow parsing '1e400')" \
  "echo '{ \"scenes\": [\"Startup\"], \"x\": 1e400 }' > scenes/build.json"
broken "a number too large in the ad settings" "services/ads.json: not JSON" \
  "sed -i 's/\"videoSeconds\": 5/\"videoSeconds\": 1e400/' services/ads.json"
broken "a scale past a float" "scale[0]: expected a number that fits a float" \
  "sed -i '0,/\"scale\": \[4000, 1, 4000\]/s//\"scale\": [1e39, 1, 4000]/' scenes/StoryOne_Levels.json"
broken "a whole number past 64 bits" "levels/story_one/level1.json: Level.cash: expected a 32-bit whole number" \
  "sed -i 's/\"cash\": 100,/\"cash\": 18446744073709551516,/' levels/story_one/level1.json"
# A story's list and its levels' records: a line naming no file, and a record missing a field.
broken "a story naming a missing level" \
  "data/stories.json: Stories.storyTwo.levels[20]: levels/story_two/level21.json: no such file" \
  "sed -i 's|\"@levels/story_two/level20\"|&, \"@levels/story_two/level21\"|' data/stories.json"
broken "a level without its hint" \
  "levels/story_two/level3.json: Level.hint: missing; a \"Level\" needs every one of objective, hint, failText" \
  "sed -i '/^ *\"hint\": /d' levels/story_two/level3.json"
broken "a misspelt material field" "materials/glass.json: colour: unknown field" \
  "echo '{ \"colour\": [0.1, 0.13, 0.17, 1] }' > materials/glass.json"
broken "a misspelt sound field" "sounds/typing.json: normalise: unknown field" \
  "sed -i 's/\"normalize\"/\"normalise\"/' sounds/typing.json"
broken "an image without its picture" 'Image.sprite: no picture "ui/missing"' \
  "sed -i '0,/\"type\": \"Image\"/s//\"type\": \"Image\", \"sprite\": \"ui\/missing\"/' scenes/StoryOne_Levels.json"
broken "a truncated picture" "materials/facade.png: " "head -c 200 materials/facade.png > cut.png && mv cut.png materials/facade.png"
broken "a picture that is no picture" "materials/facade.png: " "echo 'not a picture' > materials/facade.png"
broken "a scene nested too deep" "nested deeper than 100 levels" \
  "python3 -c \"print('{\\\"objects\\\": ' + '[' * 150000 + ']' * 150000 + '}')\" > scenes/Startup.json"
# Content the game would load but could not play: a mover that cannot go, a time limit that ends the
# level at once or overflows the clock, and files that read otherwise than they look.
level1=levels/story_one/level1.json
broken "a mover on a path without points" \
  "$level1: Level1/Jogger: PathMover.path: the path \"JoggingRoute\" has no points to move along" \
  "sed -i 's/\"points\": \[\[-14, 0.08, 45\], \[36, 0.08, 45\]\]/\"points\": []/' $level1"
broken "a mover with a negative speed" "$level1: Level1/Jogger: PathMover.speed: -4.5 is below 0" \
  "sed -i 's/\"speed\": 4.5/\"speed\": -4.5/' $level1"
broken "a time limit of 0" "$level1: Level1: LevelManager.seconds: a time limit of 0 min 0 s ends the level" \
  "sed -i 's/\"minutes\": 1, \"seconds\": 30/\"minutes\": 0, \"seconds\": 0/' $level1"
broken "a negative time limit" "$level1: Level1: LevelManager.seconds: a time limit of 0 min -5 s ends the level" \
  "sed -i 's/\"minutes\": 1, \"seconds\": 30/\"minutes\": 0, \"seconds\": -5/' $level1"
broken "a time limit past any clock" "$level1: Level1: LevelManager.seconds: a time limit of 1 min 3e+38 s is longer" \
  "sed -i 's/\"minutes\": 1, \"seconds\": 30/\"minutes\": 1, \"seconds\": 3e38/' $level1"
# Content written in one style: a layer by its name, a colour as four numbers.
broken "a layer by number" \
  "templates/level_block.json: Block: layer: expected a layer name, got 8: write it \"Ground\"" \
  "sed -i 's/\"layer\": \"Ground\"/\"layer\": 8/' templates/level_block.json"
broken "a layer the layer file does not name" \
  "templates/level_block.json: Block: layer: no layer is named \"Gravel\" in physics/layers.json" \
  "sed -i 's/\"layer\": \"Ground\"/\"layer\": \"Gravel\"/' templates/level_block.json"
broken "a colour in hex" \
  "$level1: Level1/TerraceGunman/Body: override SkinnedMeshRenderer.colors[0].color: expected a colour [r, g, b, a] (four numbers, 0 to 1), got \"#1a1a1f\": write it [0.102, 0.102, 0.122, 1]" \
  "sed -i '0,/\"color\": \[0.1, 0.1, 0.12, 1\]/s//\"color\": \"#1a1a1f\"/' $level1"
speed_line=$(grep -n '"speed": 4.5' "$content/$level1" | cut -d: -f1)
broken "a key given twice" "$level1: the key \"speed\" is given twice in one object (line $speed_line)" \
  "sed -i 's/\"speed\": 4.5,/\"speed\": 4.5, \"speed\": 9,/' $level1"
broken "a byte-order mark" "$level1: starts with a byte-order mark" "printf '\\xEF\\xBB\\xBF' | cat - $level1 > x && mv x $level1"
broken "a truncated model" "models/person.glb: not a glTF binary" \
  "head -c 3000 models/person.glb > cut.glb && mv cut.glb models/person.glb"
broken "an outfit wearing a part the model lacks" 'wears "hair_spiky", which @models/person has not' \
  "sed -i 's/hair_short/hair_spiky/' outfits/police.json"
broken "a person without the joint of the model" 'the character has no object "LeftLeg" for the joint' \
  "sed -i 's/\"name\": \"LeftLeg\"/\"name\": \"LeftLegs\"/' templates/humanoid.json"
broken "a landmark drawing a part its model lacks" 'MeshFilter.part: @models/church has no rigid part "Naave"' \
  "sed -i 's/\"part\": \"Nave\"/\"part\": \"Naave\"/' levels/story_two/level19.json"

# An empty folder is no content; the game refuses to start on it, naming what is missing.
mkdir "$work/empty"
"$game" validate "$work/empty" 2> "$work/errors.txt" && { echo "an empty folder passed validate" >&2; exit 1; }
grep -qF "scenes/build.json: no such file" "$work/errors.txt"
grep -qF "physics/layers.json: no such file" "$work/errors.txt"
if "$game" --headless --frames 1 --content "$work/empty" --data-dir "$work/data" 2> "$work/errors.txt"; then
  echo "the game started on an empty content folder" >&2; exit 1
fi
grep -qF "physics/layers.json: (file): no such file" "$work/errors.txt" || { cat "$work/errors.txt" >&2; exit 1; }
