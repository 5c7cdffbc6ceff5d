// The profile keys: defaults, the adding setters and the first-run table.

#include "game/profile/player_prefs_manager.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/application.h"
#include "engine/store/profile.h"
#include "tests/game/profile/first_run_values.h"

namespace game {
namespace {

using P = PlayerPrefsManager;

// Checks the typed accessors against the raw keys of the profile underneath. Each test gets its
// own application and starts with no keys stored, so the sums and defaults below count from
// nothing.
class PlayerPrefsManagerTest : public ::testing::Test {
  protected:
    ls::Application app;
};

TEST_F(PlayerPrefsManagerTest, FreshProfileReadsTheDefaults) {
    // Getters of the same signature go in one table. Those returning a float or text, or taking a
    // gun index, are checked one by one below it.
    int32_t (*intGetters[])() = {&P::GetFirstRun,
                                 &P::GetIsGDPRSet,
                                 &P::GetAmbientSound,
                                 &P::GetAmbientMusic,
                                 &P::GetAmbientColor,
                                 &P::GetQuality,
                                 &P::GetIsPlayerNameSet,
                                 &P::GetCash,
                                 &P::GetHeadshot,
                                 &P::GetEnemyKilled,
                                 &P::GetMap,
                                 &P::GetCurrentLevelOfStoryOne,
                                 &P::GetCurrentLevelOfStoryTwo,
                                 &P::GetLevelsOfStory_One,
                                 &P::GetLevelsOfStory_Two,
                                 &P::GetCurrentlySelectedPlayer,
                                 &P::GetCurrentlySelectedSkinPref,
                                 &P::GetRateGame,
                                 &P::GetTutorials,
                                 &P::GetNext,
                                 &P::GetEnergy};
    for (auto get : intGetters) EXPECT_EQ(get(), 0);
    EXPECT_EQ(P::GetSensitivity(), 0.0f);
    EXPECT_EQ(P::GetPlayerName(), "");
    // This value is kept as text, and its default still parses as a number.
    EXPECT_EQ(P::GetLastChestOpen(), "0");
    EXPECT_EQ(P::GetUnlockPlayer(0), 0);
}

TEST_F(PlayerPrefsManagerTest, CashHeadshotsAndKillsAddUp) {
    P::SetCash(120);
    P::SetCash(50);
    EXPECT_EQ(P::GetCash(), 170);
    // The setter adds its argument, so zero leaves the balance at 170 and does not clear it.
    P::SetCash(0);
    EXPECT_EQ(P::GetCash(), 170);
    P::DeductCash(200);
    EXPECT_EQ(P::GetCash(), -30) << "deducting does not stop at zero";
    P::SetHeadshot(1);
    P::SetHeadshot(2);
    P::SetEnemyKilled(1);
    EXPECT_EQ(P::GetHeadshot(), 3);
    EXPECT_EQ(P::GetEnemyKilled(), 1);
    // From -30 the first call reaches 2147483617, still within range. Only the second would
    // overflow, and it must stop at 2147483647.
    P::SetCash(std::numeric_limits<int32_t>::max());
    P::SetCash(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(P::GetCash(), std::numeric_limits<int32_t>::max())
        << "a balance stops at the top instead of wrapping";
}

TEST_F(PlayerPrefsManagerTest, GunFlagsUseTheIndexInTheKey) {
    P::SetUnlockPlayer(3, 3);
    // A two-digit index shows that the whole number goes into the key.
    P::SetUnlockPlayer(12, 3);
    EXPECT_EQ(ls::Profile().GetInt("UnlockPlayer3"), 3);
    EXPECT_EQ(ls::Profile().GetInt("UnlockPlayer12"), 3);
    EXPECT_EQ(P::GetUnlockPlayer(3), 3);
    EXPECT_EQ(P::GetUnlockPlayer(4), 0);
}

TEST_F(PlayerPrefsManagerTest, KeysAreTheStoredNames) {
    // The stored names differ from the accessor names in places, such as Map for SetSMap and
    // SwipeTut for SetTutorials. Changing a key would cut existing profiles off from their saved
    // values.
    P::SetSMap(100);
    P::SetTutorials(2);
    P::SetEnemyKilled(4);
    P::SetCurrentlySelectedSkinPref(1);
    EXPECT_EQ(ls::Profile().GetInt("Map"), 100);
    EXPECT_EQ(ls::Profile().GetInt("SwipeTut"), 2);
    EXPECT_EQ(ls::Profile().GetInt("EnemyKilled"), 4);
    EXPECT_EQ(ls::Profile().GetInt("CurrentlySelectedSkin"), 1);
}

// The sensitivity stays within its slider's 1 to 10 whatever the profile holds, so that a swipe can
// never turn the view to NaN.
TEST_F(PlayerPrefsManagerTest, SensitivityStaysWithinTheSlidersRange) {
    struct Case {
        float stored;
        float read;
    };
    // Values beyond either end, infinity included, go to the nearer limit. NaN has no nearer
    // limit, as every ordering comparison with it is false, so it needs a case of its own and
    // reads as 5.
    const Case cases[] = {
        {3e38f, 10.0f},
        {std::numeric_limits<float>::infinity(), 10.0f},
        {-3e38f, 1.0f},
        {0.0f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 5.0f},
        {7.5f, 7.5f},
        {1.0f, 1.0f},
        {10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ls::Profile().SetFloat("Sensitivity", c.stored);  // a hand-edited profile
        EXPECT_EQ(P::GetSensitivity(), c.read);
        // Reading also repairs the stored value, so code that reads the raw key afterwards gets
        // the limited one.
        EXPECT_EQ(ls::Profile().GetFloat("Sensitivity"), c.read) << "written back within the range";
        P::SetSensitivity(c.stored);
        EXPECT_EQ(ls::Profile().GetFloat("Sensitivity"), c.read);
    }
    // A missing key is not the same as a stored zero: the zero above reads as 1, while without the
    // key the default 0 comes back outside the limits.
    ls::Profile().DeleteKey("Sensitivity");
    EXPECT_EQ(P::GetSensitivity(), 0.0f) << "a missing key reads its default";
}

TEST_F(PlayerPrefsManagerTest, FirstRunFillsAFreshProfileOnce) {
    // The result tells whether this call did the filling: true on an empty profile, false on one
    // already filled.
    EXPECT_TRUE(P::InitialiseFirstRun(100));
    test::ExpectFirstRunValues();
    for (const char* untouched :
         {"CurrentLevelOfStoryOne", "CurrentlySelectedSkin", "AmbientColor", "RateGame", "Next"})
        EXPECT_FALSE(ls::Profile().HasKey(untouched)) << untouched;

    // The setter adds, so this spends 60 of the starting 100 and leaves 40. A second filling would
    // change both the balance and the name.
    P::SetCash(-60);
    P::SetPlayerName("Kit");
    EXPECT_FALSE(P::InitialiseFirstRun(100)) << "a filled profile is left alone";
    EXPECT_EQ(P::GetCash(), 40);
    EXPECT_EQ(P::GetPlayerName(), "Kit");

    // Deleting everything makes the profile count as new. The balance is then exactly 250, with
    // nothing carried over from the 40.
    P::DeleteAllData();
    EXPECT_TRUE(P::InitialiseFirstRun(250));
    EXPECT_EQ(P::GetCash(), 250);
}

}  // namespace
}  // namespace game
