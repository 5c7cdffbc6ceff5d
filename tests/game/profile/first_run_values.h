#pragma once
// What every key of a profile holds after the first start has filled it (with a starting score of 100).

#include <gtest/gtest.h>

#include "game/profile/player_prefs_manager.h"

namespace game::test {

inline void ExpectFirstRunValues() {
    using P = PlayerPrefsManager;
    EXPECT_EQ(P::GetFirstRun(), 3);
    EXPECT_EQ(P::GetIsGDPRSet(), 3);
    EXPECT_EQ(P::GetAmbientSound(), 3);
    EXPECT_EQ(P::GetAmbientMusic(), 3);
    EXPECT_EQ(P::GetQuality(), 0);
    EXPECT_EQ(P::GetPlayerName(), "Vantrel");
    EXPECT_EQ(P::GetIsPlayerNameSet(), 1);
    EXPECT_EQ(P::GetLevelsOfStory_One(), 1);
    EXPECT_EQ(P::GetLevelsOfStory_Two(), 1);
    EXPECT_EQ(P::GetMap(), 1);
    EXPECT_EQ(P::GetUnlockPlayer(0), 3);
    EXPECT_EQ(P::GetCurrentlySelectedPlayer(), 0);
    EXPECT_EQ(P::GetSensitivity(), 5.0f);
    EXPECT_EQ(P::GetEnergy(), 10);
    EXPECT_EQ(P::GetTutorials(), 3);
    EXPECT_EQ(P::GetCash(), 100);
    EXPECT_GT(std::stoll(P::GetLastChestOpen()), 630000000000000000LL)
        << "ticks since year 1, well past 1997";
}

}  // namespace game::test
