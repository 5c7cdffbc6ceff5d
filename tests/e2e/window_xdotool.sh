#!/usr/bin/env bash
# Story one's first level won in the real window, driven by synthetic X events (xdotool), as a person's
# mouse drives it: PLAY on the briefing, a right click that fires a first shot into a wall, one drag
# over the view that brings the crosshair onto the gunman (it also ends the tutorial's swipe hint), the
# wheel to zoom in, and FIRE.
# The drag is the one the view needs at the default sensitivity, measured once; the shots are judged by
# the profile the game leaves: the level won (the next one opened) and the gunman killed.
# Needs a display (scripts/test runs the tests inside Xvfb). Usage: window_xdotool.sh GAME
set -euo pipefail
game=$1
dir=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
export ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0
if [ -z "${DISPLAY:-}" ]; then echo "window_xdotool: needs a display (run under xvfb-run)"; exit 1; fi

for pref in "Map 1" "CurrentLevelOfStoryOne 0" "LevelsOfStory_One 1" "Sensitivity 5.0" "FirstRun 3"; do
  # shellcheck disable=SC2086
  "$game" prefs set $pref --data-dir "$dir" >/dev/null
done
"$game" --data-dir "$dir" --scene StoryOne_Levels --seconds 180 > "$dir/game.log" 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Longshot$' | head -n 1)
[ -n "$window" ] || { echo "window_xdotool: the game's window never showed"; cat "$dir/game.log"; exit 1; }
at() { xdotool mousemove --window "$window" "$1" "$2"; }
# LONGSHOT_XDOTOOL_SHOTS=DIR keeps a picture of the window at each step (xwd files), for a person to look at.
# A person's click holds the button a tenth of a second.
click() { xdotool mousedown "$1"; sleep 0.1; xdotool mouseup "$1"; }
shot() { [ -n "${LONGSHOT_XDOTOOL_SHOTS:-}" ] && xwd -silent -id "$window" -out "$LONGSHOT_XDOTOOL_SHOTS/$1.xwd" || true; }
sleep 2
# PLAY on the briefing.
at 1113 637; click 1
# A right click over the view, once the rifle is up: a first shot, into the wall above the terrace where
# the view starts (the jogger runs off at it; nobody is hit).
sleep 3
at 640 360; click 3
sleep 2.5
shot 1_right_clicked
# The drag over the view: pressed near the middle, moved in small steps, a person's pace. Its length is
# what the view needs to bring the crosshair from where the level starts onto the gunman at the default
# sensitivity, measured with the scenario command `aim` (which learns it from its own drags).
drag_x=12 drag_y=105
at 640 300; xdotool mousedown 1
for step in $(seq 1 20); do
  at $((640 + drag_x * step / 20)) $((300 + drag_y * step / 20))
  sleep 0.02
done
xdotool mouseup 1
sleep 0.6
shot 2_dragged
# The wheel forward, notch by notch: the scope zooms in on the crosshair and FIRE shows.
at 640 360
for notch in $(seq 1 9); do xdotool click 4; sleep 0.06; done
sleep 0.8
shot 3_zoomed
# FIRE: the shot that wins. Should the rifle still be working its bolt (a loaded machine draws slowly),
# the click does nothing and the person clicks again, as anyone would.
at 1140 573
for _ in $(seq 1 5); do
  click 1
  sleep 0.3
  shot 4_fired
  for _ in $(seq 1 10); do
    [ -n "$("$game" prefs get EnemyKilled --data-dir "$dir" 2>/dev/null)" ] && break 2
    sleep 0.5
  done
done
# The win is stored once the completion screen shows, after the final shot's cameras.
for _ in $(seq 1 90); do
  [ "$("$game" prefs get LevelsOfStory_One --data-dir "$dir" 2>/dev/null)" = 2 ] && break
  sleep 1
done
levels=$("$game" prefs get LevelsOfStory_One --data-dir "$dir")
killed=$("$game" prefs get EnemyKilled --data-dir "$dir" 2>/dev/null || true)
if [ "$levels" != 2 ]; then
  echo "window_xdotool: the level was not won (LevelsOfStory_One $levels, EnemyKilled ${killed:-none})"
  cat "$dir/game.log"
  exit 1
fi
echo "window_xdotool: won with a drag, the wheel, a right click and FIRE (EnemyKilled $killed)"
