/*
 * Works out which level record an index stands for. The scene's list holds the missions, then the
 * optional survival yard and firing range; At looks an index up in it, and Played supplies the
 * story and level that the profile stores.
 */
#include "game/stories/stories.h"

#include <algorithm>

#include "game/stories/story.h"

namespace game {

void StoryLevels::Describe(ls::Schema& s) {
    s.Field("levels", levels).Field("survival", survival).Field("firingRange", firingRange);
}

int32_t StoryLevels::survivalIndex() const { return survival ? count() : -1; }

int32_t StoryLevels::firingRangeIndex() const {
    if (!firingRange) return -1;
    // With 10 missions the yard is 10 and the range 11; without a yard the range is 10, the same
    // order as in scene().
    return survival ? count() + 1 : count();
}

std::vector<const ls::AssetRef<LevelRecord>*> StoryLevels::scene() const {
    std::vector<const ls::AssetRef<LevelRecord>*> all;
    // The pointers lead into this object, so they hold only while it lives and `levels` is not
    // resized.
    for (const auto& level : levels) all.push_back(&level);
    if (survival) all.push_back(&survival);
    if (firingRange) all.push_back(&firingRange);
    return all;
}

const LevelRecord* StoryLevels::At(int32_t index) const {
    const auto all = scene();
    if (index < 0 || index >= static_cast<int32_t>(all.size())) return nullptr;
    return all[static_cast<std::size_t>(index)]->Get();
}

int32_t StoryLevels::NextLevel(int32_t level) const {
    // The sum is made in 64 bits, so 2147483647 cannot overflow. With 10 missions, 8 gives 9 and 9
    // stays 9; the inner max keeps the bounds in order for an empty story.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{level} + 1, 0, std::max(count() - 1, 0)));
}

int32_t StoryLevels::OneMoreReached(int32_t reached) const {
    return static_cast<int32_t>(std::min<int64_t>(int64_t{reached} + 1, count()));
}

void Stories::Describe(ls::Schema& s) { s.Field("storyOne", storyOne).Field("storyTwo", storyTwo); }

const StoryLevels* Stories::Find(int32_t story) const {
    switch (story) {
        case 1:
            return &storyOne;
        case 2:
            return &storyTwo;
        default:
            return nullptr;
    }
}

const LevelRecord* Stories::Played() const {
    const StoryLevels* story = Find(Story::Number());
    return story ? story->At(Story::Level()) : nullptr;
}

}  // namespace game
