/*
 * Registers the stories' two asset types: a level's record, and the lists that refer to such
 * records.
 */
#include "game/stories/register_stories.h"

#include "engine/scene/assets.h"
#include "game/stories/level_record.h"
#include "game/stories/stories.h"

namespace game {

void RegisterStoryTypes() {
    ls::RegisterDataAsset<LevelRecord>(
        "Level", {"objective", "hint", "failText", "cash", "experience", "energy", "longShot"});
    ls::RegisterDataAsset<Stories>("Stories");
}

}  // namespace game
