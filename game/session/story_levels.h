#pragma once
// How many levels each story has, and the steps from one level to the next that stay among them
// whatever the profile holds (a hand-edited 2147483647 included).

#include <algorithm>
#include <cstdint>

namespace game {

inline constexpr int32_t kStoryOneLevels = 10;
inline constexpr int32_t kStoryTwoLevels = 20;
/// The profile's map number of the survival mode.
inline constexpr int32_t kSurvivalMap = 100;

/// The level after `level` in a story of `levels` levels, the last one at most.
inline int32_t NextLevelIndex(int32_t level, int32_t levels) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{level} + 1, 0, levels - 1));
}

/// One more than the count of levels `reached`, never more than the story's `levels`.
inline int32_t OneMoreLevelReached(int32_t reached, int32_t levels) {
    return static_cast<int32_t>(std::min<int64_t>(int64_t{reached} + 1, levels));
}

}  // namespace game
