#pragma once
// The only road to the player's saved state: one getter and one setter per stored key, over the
// engine's profile store. Yes/no keys hold 3 for yes and 0 for no, and are always compared with 3.
// There is no copy in memory: every getter reads the store and every setter writes it at once.

#include <cstdint>
#include <optional>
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
    /// The stored rifle index when it names one of `rifleCount` rifles, else 0, the first rifle (with a
    /// log line naming `reader`).
    static int32_t GetCurrentlySelectedPlayerOf(std::size_t rifleCount, std::string_view reader);
    static int32_t GetCurrentlySelectedSkinPref();
    static void SetCurrentlySelectedSkinPref(int32_t value);
    static int32_t GetRateGame();
    static void SetRateGame(int32_t value);
    /// The stored sensitivity, kept within the slider's kMinSensitivity to kMaxSensitivity: a stored
    /// value outside is brought in (NaN to the first-run 5) and written back, with a log line. A missing
    /// key reads 0.
    static float GetSensitivity();
    /// Stores `value` brought within the slider's range.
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

    /// Fills a fresh profile (one whose FirstRun is not yet set) with the first-run values, with
    /// `startingScore` added to the cash, all in one transaction: all of them or none. Returns whether
    /// it wrote them. The start-up calls it at every launch.
    static bool InitialiseFirstRun(int32_t startingScore);
    /// The local time now as the tick count that LastChestOpen holds.
    static std::string NowAsTicks();
    /// The type the game stores under `key` (PlayerName and LastChestOpen strings, Sensitivity a float,
    /// every other key of the profile, "UnlockPlayer0" and so on included, an int); None for a key the
    /// game does not use. Tools that write the profile keep to it.
    static ls::ValueType TypeOfKey(std::string_view key);

    /// The values a number key may take for the game to use it, and what they are, for tools that
    /// write the profile: the sensitivity slider's range, the level indices and level counts of the
    /// stories, the rifle index. Nothing for keys the game takes any value of.
    struct KeyRange {
        double lowest;
        double highest;
        std::string_view what;
    };
    static std::optional<KeyRange> RangeOfKey(std::string_view key);

    /// The sensitivity slider's range (the pause screen's slider is authored so).
    static constexpr float kMinSensitivity = 1.0f;
    static constexpr float kMaxSensitivity = 10.0f;
    /// The rifles of the gun selection and of the mission rig.
    static constexpr int32_t kRifles = 6;

  private:
    static void FillFirstRun(int32_t startingScore);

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
