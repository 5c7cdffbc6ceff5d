#!/usr/bin/env bash
# A reference that a component cannot work without, left unset in a copy of the game's content:
# `longshot validate` refuses the copy naming file, object, component and field, and the game, which
# still loads the scene, names it once in its log.
set -euo pipefail
game=$1
content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

unset_reference() {
  local what=$1 expected=$2 change=$3
  rm -rf "$work/copy" && cp -r "$content" "$work/copy"
  (cd "$work/copy" && eval "$change")
  if "$game" validate "$work/copy" 2> "$work/errors.txt"; then
    echo "validate accepted a copy with $what" >&2; exit 1
  fi
  grep -qxF -- "$expected: a required reference is not set" "$work/errors.txt" || {
    echo "$what: expected \"$expected\", got:" >&2; cat "$work/errors.txt" >&2; exit 1; }
  grep -qxF "1 problem in $work/copy" "$work/errors.txt" || {
    echo "$what: more than the one problem:" >&2; cat "$work/errors.txt" >&2; exit 1; }
}
unset_reference "a rifle without its bullet template" \
  "templates/gameplay_player_rig.json: Player/FPSmain/ViewCamera/Rifle1: GunMecanim.BulletWithActionCam" \
  "sed -i '0,/\"BulletWithActionCam\": \"@templates\/bullet_final\",/s///' templates/gameplay_player_rig.json"
unset_reference "a briefing without the stories' lists" \
  "scenes/Menus.json: Canvas/levelSelection/sideBar/lvlObjective: LevelObjective.stories" \
  "sed -i '/\"type\": \"LevelObjective\"/,/}/s/\"stories\": \"@data\/stories\"/\"stories\": null/' scenes/Menus.json"
unset_reference "a survival yard with no prisoner to send" \
  "levels/story_one/level11.json: Level11: SurvivalMode.enemyTemplates" \
  "sed -i 's/\"enemyTemplates\": \[\"@templates\/prisoner\"\]/\"enemyTemplates\": []/' levels/story_one/level11.json"
unset_reference "a failure countdown without its radial" \
  "scenes/StoryOne_Levels.json: Canvas/levelFailScreen/FailPanel/SkipOffer: LeveFailWaitRadial.radial" \
  "sed -i 's/{\"type\": \"LeveFailWaitRadial\", \"radial\": \"#radial:Image\"}/{\"type\": \"LeveFailWaitRadial\"}/' scenes/StoryOne_Levels.json"
unset_reference "a breath gauge set to null" \
  "scenes/StoryTwo_Levels.json: Canvas/gameplayScreen/breathButton: LungsSettings.lungsImage" \
  "sed -i 's/\"lungsImage\": \"#lungsGauge:Image\"/\"lungsImage\": null/' scenes/StoryTwo_Levels.json"

# The game itself: the level scene loads with the rifle that lacks its bullet, and the log names it
# once over the frames it runs.
rm -rf "$work/copy" && cp -r "$content" "$work/copy"
sed -i '0,/"BulletWithActionCam": "@templates\/bullet_final",/s///' "$work/copy/templates/gameplay_player_rig.json"
"$game" --headless --frames 60 --scene StoryOne_Levels --content "$work/copy" --data-dir "$work/data" 2> "$work/log.txt"
expected="templates/gameplay_player_rig.json: Player/FPSmain/ViewCamera/Rifle1: GunMecanim.BulletWithActionCam: a required reference is not set"
[ "$(grep -cxF "$expected" "$work/log.txt")" = 1 ] || {
  echo "the game's log should name the unset bullet once; it has:" >&2; cat "$work/log.txt" >&2; exit 1; }
