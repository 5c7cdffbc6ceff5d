#pragma once
// The two stories as lists of their level files (content/data/stories.json). A story's missions are
// its `levels`, in order: their count is the story's length, the menu's level buttons and the scene's
// levels are made from it, and adding a level is its file plus one line here. After the missions a
// story's scene may play its survival yard and its firing range, at the next indices.

#include <cstdint>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/schema.h"
#include "game/stories/level_record.h"

namespace game {

struct StoryLevels {
    std::vector<ls::AssetRef<LevelRecord>> levels;
    /// Optional: the survival yard played from this story's scene, at index count().
    ls::AssetRef<LevelRecord> survival;
    /// Optional: the firing range played from this story's scene, after the survival yard.
    ls::AssetRef<LevelRecord> firingRange;

    void Describe(ls::Schema& s);

    /// The missions of the story.
    int32_t count() const { return static_cast<int32_t>(levels.size()); }
    /// The index the survival yard is played at, or -1 when the story has none.
    int32_t survivalIndex() const;
    /// The index the firing range is played at, or -1 when the story has none.
    int32_t firingRangeIndex() const;
    /// Every level of the scene by index: the missions, then the survival yard and the range.
    std::vector<const ls::AssetRef<LevelRecord>*> scene() const;
    /// The record of the level played at `index`, or nullptr past them.
    const LevelRecord* At(int32_t index) const;

    /// The mission after `level`, the last one at most, whatever the profile holds.
    int32_t NextLevel(int32_t level) const;
    /// One more than the count of missions `reached`, never more than count().
    int32_t OneMoreReached(int32_t reached) const;
};

struct Stories {
    StoryLevels storyOne;
    StoryLevels storyTwo;

    void Describe(ls::Schema& s);

    /// Story 1 or 2, else nullptr.
    const StoryLevels* Find(int32_t story) const;
    /// The record of the level the profile plays (see Story), or nullptr.
    const LevelRecord* Played() const;
};

}  // namespace game
