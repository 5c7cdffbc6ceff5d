/*
 * Maps the stored mode to a story, and reads or writes that story's level key. Nothing is kept
 * here, so a change in the profile shows at the next call.
 */
#include "game/stories/story.h"

#include "game/profile/player_prefs_manager.h"

namespace game {

using P = PlayerPrefsManager;

int32_t Story::Number() {
    switch (P::GetMap()) {
        case kStoryOneMap:
        // Survival shares story one's level key: mode 100 with level 10 stored plays index 10 of
        // story one.
        case kSurvivalMap:
            return 1;
        case kStoryTwoMap:
            return 2;
        default:
            return 0;
    }
}

int32_t Story::Level() {
    const int32_t story = Number();
    // The -1 keeps "no story" apart from level 0, which is a real first level.
    return story == 0 ? -1 : LevelOf(story);
}

int32_t Story::LevelOf(int32_t story) {
    switch (story) {
        case 1:
            return P::GetCurrentLevelOfStoryOne();
        case 2:
            return P::GetCurrentLevelOfStoryTwo();
        default:
            return 0;
    }
}

void Story::SetLevelOf(int32_t story, int32_t level) {
    if (story == 1)
        P::SetCurrentLevelOfStoryOne(level);
    else if (story == 2)
        P::SetCurrentLevelOfStoryTwo(level);
}

bool Story::IsSurvival() { return P::GetMap() == kSurvivalMap; }

bool Story::IsFirstLevel() { return P::GetMap() == kStoryOneMap && P::GetCurrentLevelOfStoryOne() == 0; }

}  // namespace game
