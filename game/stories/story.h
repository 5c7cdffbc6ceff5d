#pragma once
// Which story and which level the profile plays, read from the stored mode (`Map`) and level keys:
// mode 1 plays story one, 2 story two, and the survival mode (100) plays in story one's scene at the
// level the menu stored for it. Any other mode plays nothing.

#include <cstdint>

namespace game {

inline constexpr int32_t kStoryOneMap = 1;
inline constexpr int32_t kStoryTwoMap = 2;
inline constexpr int32_t kSurvivalMap = 100;

struct Story {
    /// 1 or 2: the story whose scene and levels the stored mode plays; 0 for none.
    static int32_t Number();
    /// The stored 0-based level of that story; -1 when the mode plays nothing.
    static int32_t Level();
    /// The stored 0-based level of story 1 or 2 (0 for any other).
    static int32_t LevelOf(int32_t story);
    /// Stores `level` as the one to play in story 1 or 2.
    static void SetLevelOf(int32_t story, int32_t level);
    /// The survival mode is stored.
    static bool IsSurvival();
    /// Story one's first level, the tutorial, is stored (not the survival run).
    static bool IsFirstLevel();
};

}  // namespace game
