#pragma once
// The only road to the player's saved state: one getter and one setter per stored key, over the
// engine's profile store. Yes/no keys hold 3 for yes and 0 for no, and are always compared with 3.
// There is no copy in memory: every getter reads the store and every setter writes it at once.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/store.h"

namespace game {

class PlayerPrefsManager {
public:
    static int32_t GetFirstRun();
    static void SetFirstRun(int32_t value);
    static int32_t GetIsGDPRSet();
    static void SetIsGDPRSet(int32_t value);
    static int32_t GetAmbientSound();
    static void SetAmbientSound(int32_t value);
    static int32_t GetAmbientMusic();
    static void SetAmbientMusic(int32_t value);
    static int32_t GetAmbientColor();
    static void SetAmbientColor(int32_t value);
    static int32_t GetQuality();
    static void SetQuality(int32_t value);
    static std::string GetPlayerName();
    static void SetPlayerName(const std::string& value);
    static int32_t GetIsPlayerNameSet();
    static void SetIsPlayerNameSet(int32_t value);
    static int32_t GetCash();
    static int32_t GetHeadshot();
    static int32_t GetEnemyKilled();
    static int32_t GetMap();
    static void SetSMap(int32_t value);
    static int32_t GetCurrentLevelOfStoryOne();
    static void SetCurrentLevelOfStoryOne(int32_t value);
    static int32_t GetCurrentLevelOfStoryTwo();
    static void SetCurrentLevelOfStoryTwo(int32_t value);
    static int32_t GetLevelsOfStory_One();
    static void SetLevelsOfStory_One(int32_t value);
    static int32_t GetLevelsOfStory_Two();
    static void SetLevelsOfStory_Two(int32_t value);
    static int32_t GetCurrentlySelectedPlayer();
    static void SetCurrentlySelectedPlayer(int32_t value);
    static int32_t GetCurrentlySelectedSkinPref();
    static void SetCurrentlySelectedSkinPref(int32_t value);
    static int32_t GetRateGame();
    static void SetRateGame(int32_t value);
    static float GetSensitivity();
    static void SetSensitivity(float value);
    static int32_t GetTutorials();
    static void SetTutorials(int32_t value);
    static int32_t GetNext();
    static void SetNext(int32_t value);
    static int32_t GetEnergy();
    static void SetEnergy(int32_t value);
    /// Adds `value` to the balance.
    static void SetCash(int32_t value);
    /// Takes `value` off the balance; it may go below zero.
    static void DeductCash(int32_t value);
    /// Adds to the head-shot count.
    static void SetHeadshot(int32_t value);
    /// Adds to the count of characters killed.
    static void SetEnemyKilled(int32_t value);
    /// The open flag of gun `index` ("UnlockPlayer" + the index).
    static int32_t GetUnlockPlayer(int32_t index);
    static void SetUnlockPlayer(int32_t index, int32_t value);
    /// Ticks of 100 ns of the local clock since the first day of year 1, as decimal text; "0" when missing.
    static std::string GetLastChestOpen();
    static void SetLastChestOpen(const std::string& value);
    /// Removes every key: the next start-up fills the profile afresh.
    static void DeleteAllData();

    /// Fills a fresh profile (one whose FirstRun is not yet set) with the first-run values, ending with
    /// `startingScore` added to the cash. Returns whether it wrote anything. The start-up calls it at
    /// every launch.
    static bool InitialiseFirstRun(int32_t startingScore);
    /// The local time now as the tick count that LastChestOpen holds.
    static std::string NowAsTicks();
    /// The type the game stores under `key` (PlayerName and LastChestOpen strings, Sensitivity a float,
    /// every other key of the profile, "UnlockPlayer0" and so on included, an int); None for a key the
    /// game does not use. Tools that write the profile keep to it.
    static ls::ValueType TypeOfKey(std::string_view key);

private:
    static constexpr std::string_view FirstRunPref = "FirstRun";
    static constexpr std::string_view IsGDPRSetPref = "IsGDPRSet";
    static constexpr std::string_view AmbientSoundPref = "AmbientSound";
    static constexpr std::string_view AmbientMusicPref = "AmbientMusic";
    static constexpr std::string_view AmbientColorPref = "AmbientColor";
    static constexpr std::string_view QualityPref = "Quality";
    static constexpr std::string_view PlayerNamePref = "PlayerName";
    static constexpr std::string_view IsPlayerNameSetPref = "IsPlayerNameSet";
    static constexpr std::string_view CashPref = "Cash";
    static constexpr std::string_view HeadshotPref = "Headshot";
    static constexpr std::string_view EnemyKilledPred = "EnemyKilled";
    static constexpr std::string_view MapPref = "Map";
    static constexpr std::string_view CurrentLevelOfStoryOnePref = "CurrentLevelOfStoryOne";
    static constexpr std::string_view CurrentLevelOfStoryTwoPref = "CurrentLevelOfStoryTwo";
    static constexpr std::string_view LevelsOfStory_OnePref = "LevelsOfStory_One";
    static constexpr std::string_view LevelsOfStory_TwoPref = "LevelsOfStory_Two";
    static constexpr std::string_view CurrentlySelectedPlayerPref = "CurrentlySelectedPlayer";
    static constexpr std::string_view CurrentlySelectedSkinPref = "CurrentlySelectedSkin";
    static constexpr std::string_view RateGamePref = "RateGame";
    static constexpr std::string_view SensitivityPref = "Sensitivity";
    static constexpr std::string_view TutorialPref = "SwipeTut";
    static constexpr std::string_view NextPref = "Next";
    static constexpr std::string_view EnergyPref = "Energy";
    static constexpr std::string_view UnlockPlayerPref = "UnlockPlayer";
    static constexpr std::string_view LastChestOpenPref = "LastChestOpen";
};

}  // namespace game
