#!/usr/bin/env bash
# A session played in the window by xdotool, as a person plays it, recorded with --record, replays
# headless to the same end. The coastal highway (story one, level 6): the player waits out the cut
# scene, turns the view with a drag over the look pad and taps FIRE into the sea; the shot hurries the
# driver to his boat and the level is lost. The replay must end lost too, with the same cash, events and state.
# Needs a display (scripts/test runs it inside Xvfb) and xdotool.
set -euo pipefail
game=$1
if [ -z "${DISPLAY:-}" ] || ! command -v xdotool > /dev/null; then
  echo "no display or no xdotool: skipped"; exit 77
fi
work=$(mktemp -d)
# On any failure the game's own log is shown, so a window that went away says why.
finish() {
  local status=$?
  kill "${pid:-}" 2>/dev/null || true
  [ "$status" -eq 0 ] || { echo "the game's log:" >&2; cat "$work/game.log" >&2 2>/dev/null || true; }
  rm -rf "$work"
}
trap finish EXIT
export ALSOFT_DRIVERS=null
for pref in "Map 1" "CurrentLevelOfStoryOne 5" "LevelsOfStory_One 6" "Cash 0" "Sensitivity 5.0"; do
  "$game" prefs set $pref --data-dir "$work/profile" > /dev/null
done
"$game" --scene StoryOne_Levels --data-dir "$work/profile" --record "$work/session.rec" --seconds 45 \
  > "$work/game.log" 2>&1 &
pid=$!
# The game's own window (other tests may show theirs on the same display), looked up visible when needed.
find_window() {
  window=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Longshot$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] || { echo "no game window showed" >&2; exit 1; }
}
find_window
# The cut scene hands over to the rifle after about six seconds; a slow machine takes longer.
sleep 12
find_window
xdotool mousemove --window "$window" 640 300 mousedown 1
for _ in $(seq 1 12); do xdotool mousemove_relative -- -5 2; sleep 0.05; done
xdotool mouseup 1
sleep 0.5
# FIRE, at the bottom right of the 1280 x 720 view.
xdotool mousemove --window "$window" 1140 575 click 1
wait "$pid"
pid=
grep -qx 'result outcome lost' "$work/session.rec" || {
  echo "the recorded session did not end lost:" >&2; grep '^result' "$work/session.rec" >&2; exit 1; }
grep -q '^ui-down 1140' "$work/session.rec" || { echo "the tap on FIRE was not recorded" >&2; exit 1; }
"$game" replay "$work/session.rec" > "$work/replay.log" 2>&1 || { cat "$work/replay.log" >&2; exit 1; }
grep -qx 'result outcome lost' "$work/replay.log"
grep -qx 'replay: ended as the recorded session did' "$work/replay.log"
