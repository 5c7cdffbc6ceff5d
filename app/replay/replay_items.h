#pragma once
// The items of a recording (replay_file.h) that stand for what came into the game between frames, made
// from the calls as they happen and fed again on replay.
//
//   axis-delta NAME VALUE        axis-held NAME VALUE         pointer X Y
//   button NAME down|up SOURCE   key CODE down|up             release-all
//   hold-button NAME SECONDS     hold-axis NAME VALUE SECONDS (the timers of scripted holds)
//   ui-down|ui-move|ui-up X Y POINTER    ui-click PATH    ui-type TEXT    ui-backspace    ui-submit
//   load SCENE                   screen WIDTH HEIGHT
//   eye X Y Z PIXELS-PER-METRE | eye none   (the drawn view's measure: how often far bodies are posed)
//   slider PATH VALUE            type PATH TEXT    set-pref KEY VALUE    ad-behaviour BEHAVIOUR
//   (the last four: what a scenario sets directly)

#include <string>

#include "app/replay/replay_file.h"

namespace ls {
class GameObject;
struct InputFeed;
struct UiFeed;
}  // namespace ls

namespace longshot {

ReplayItem ItemFor(const ls::InputFeed& feed);
ReplayItem ItemFor(const ls::UiFeed& feed);

/// Feeds the item to the current application: "" when it was one of those above and went in, else what
/// is wrong with it.
std::string ApplyItem(const ReplayItem& item);

/// A slider set to a value, as a drag to that place would: false when `object` has no slider.
bool SetSlider(ls::GameObject& object, float value);
/// The text typed into the text input on `object` from empty, and submitted: false when it has none.
bool TypeInto(ls::GameObject& object, const std::string& text);

}  // namespace longshot
