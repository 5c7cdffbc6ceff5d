#pragma once
// The level briefing beside a story panel: the mission number, the objective typed out, the experience,
// the cash reward and the energy cost (for information only) of the level tapped.

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/ui/graphics.h"
#include "game/stories/stories.h"

namespace game {

class TextTyper;

class LevelObjective : public ls::Component {
  public:
    ls::Handle<ls::Text> missionCounterText;
    ls::Handle<TextTyper> objectiveText;
    ls::Handle<ls::Text> expText;
    ls::Handle<ls::Text> levelCashText;
    ls::Handle<ls::Text> energyCost;
    ls::AssetRef<Stories> stories;

    void Describe(ls::Schema& s);
    /// Shows level `index` (0-based) of story `story` (1 or 2).
    void SetObjectiveIndex(int32_t index, int32_t story);
    void StopTexting();

  private:
    int32_t counter = 0;
};

}  // namespace game
