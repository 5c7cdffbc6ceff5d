/*
 * Reads and writes the player's progress, choices and settings as named keys of the profile. Most
 * accessors pass straight through to one key, but sensitivity is clamped, the selected rifle can
 * be checked against a count, and the cash, headshot and kill setters add to the stored total.
 * InitialiseFirstRun fills a fresh profile in one transaction through these same setters.
 * TypeOfKey and RangeOfKey describe the keys by name and have to be kept in step with the
 * accessors.
 */
#include "game/profile/player_prefs_manager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/log.h"
#include "engine/store/profile.h"

namespace game {

int32_t PlayerPrefsManager::GetFirstRun() { return ls::Profile().GetInt(FirstRunPref); }
void PlayerPrefsManager::SetFirstRun(int32_t value) { ls::Profile().SetInt(FirstRunPref, value); }
int32_t PlayerPrefsManager::GetIsGDPRSet() { return ls::Profile().GetInt(IsGDPRSetPref); }
void PlayerPrefsManager::SetIsGDPRSet(int32_t value) { ls::Profile().SetInt(IsGDPRSetPref, value); }
int32_t PlayerPrefsManager::GetAmbientSound() { return ls::Profile().GetInt(AmbientSoundPref); }
void PlayerPrefsManager::SetAmbientSound(int32_t value) { ls::Profile().SetInt(AmbientSoundPref, value); }
int32_t PlayerPrefsManager::GetAmbientMusic() { return ls::Profile().GetInt(AmbientMusicPref); }
void PlayerPrefsManager::SetAmbientMusic(int32_t value) { ls::Profile().SetInt(AmbientMusicPref, value); }
int32_t PlayerPrefsManager::GetAmbientColor() { return ls::Profile().GetInt(AmbientColorPref); }
void PlayerPrefsManager::SetAmbientColor(int32_t value) { ls::Profile().SetInt(AmbientColorPref, value); }
int32_t PlayerPrefsManager::GetQuality() { return ls::Profile().GetInt(QualityPref); }
void PlayerPrefsManager::SetQuality(int32_t value) { ls::Profile().SetInt(QualityPref, value); }
std::string PlayerPrefsManager::GetPlayerName() { return ls::Profile().GetString(PlayerNamePref); }
void PlayerPrefsManager::SetPlayerName(const std::string& value) {
    ls::Profile().SetString(PlayerNamePref, value);
}
int32_t PlayerPrefsManager::GetIsPlayerNameSet() { return ls::Profile().GetInt(IsPlayerNameSetPref); }
void PlayerPrefsManager::SetIsPlayerNameSet(int32_t value) {
    ls::Profile().SetInt(IsPlayerNameSetPref, value);
}
// The setters of cash, headshots and kills stand apart further down, because they add to the
// total: SetHeadshot(3) on a stored 12 gives 15.
int32_t PlayerPrefsManager::GetCash() { return ls::Profile().GetInt(CashPref); }
int32_t PlayerPrefsManager::GetHeadshot() { return ls::Profile().GetInt(HeadshotPref); }
int32_t PlayerPrefsManager::GetEnemyKilled() { return ls::Profile().GetInt(EnemyKilledPred); }
int32_t PlayerPrefsManager::GetMap() { return ls::Profile().GetInt(MapPref); }
void PlayerPrefsManager::SetSMap(int32_t value) { ls::Profile().SetInt(MapPref, value); }
int32_t PlayerPrefsManager::GetCurrentLevelOfStoryOne() {
    return ls::Profile().GetInt(CurrentLevelOfStoryOnePref);
}
void PlayerPrefsManager::SetCurrentLevelOfStoryOne(int32_t value) {
    ls::Profile().SetInt(CurrentLevelOfStoryOnePref, value);
}
int32_t PlayerPrefsManager::GetCurrentLevelOfStoryTwo() {
    return ls::Profile().GetInt(CurrentLevelOfStoryTwoPref);
}
void PlayerPrefsManager::SetCurrentLevelOfStoryTwo(int32_t value) {
    ls::Profile().SetInt(CurrentLevelOfStoryTwoPref, value);
}
int32_t PlayerPrefsManager::GetLevelsOfStory_One() { return ls::Profile().GetInt(LevelsOfStory_OnePref); }
void PlayerPrefsManager::SetLevelsOfStory_One(int32_t value) {
    ls::Profile().SetInt(LevelsOfStory_OnePref, value);
}
int32_t PlayerPrefsManager::GetLevelsOfStory_Two() { return ls::Profile().GetInt(LevelsOfStory_TwoPref); }
void PlayerPrefsManager::SetLevelsOfStory_Two(int32_t value) {
    ls::Profile().SetInt(LevelsOfStory_TwoPref, value);
}
int32_t PlayerPrefsManager::GetCurrentlySelectedPlayer() {
    return ls::Profile().GetInt(CurrentlySelectedPlayerPref);
}
void PlayerPrefsManager::SetCurrentlySelectedPlayer(int32_t value) {
    ls::Profile().SetInt(CurrentlySelectedPlayerPref, value);
}
// Guards lookups in a table of rifleCount entries: with 4 rifles, a stored 4 or -1 gives 0. The
// stored value is not corrected, so each call that meets a bad one logs again, with reader naming
// the caller.
int32_t PlayerPrefsManager::GetCurrentlySelectedPlayerOf(std::size_t rifleCount, std::string_view reader) {
    const int32_t stored = GetCurrentlySelectedPlayer();
    if (stored >= 0 && static_cast<std::size_t>(stored) < rifleCount) return stored;
    ls::Log("{}: CurrentlySelectedPlayer {} names none of the {} rifles; the first rifle is used", reader,
            stored, rifleCount);
    return 0;
}
int32_t PlayerPrefsManager::GetCurrentlySelectedSkinPref() {
    return ls::Profile().GetInt(CurrentlySelectedSkinPref);
}
void PlayerPrefsManager::SetCurrentlySelectedSkinPref(int32_t value) {
    ls::Profile().SetInt(CurrentlySelectedSkinPref, value);
}
int32_t PlayerPrefsManager::GetRateGame() { return ls::Profile().GetInt(RateGamePref); }
void PlayerPrefsManager::SetRateGame(int32_t value) { ls::Profile().SetInt(RateGamePref, value); }
namespace {
constexpr float kFirstRunSensitivity = 5.0f;

// NaN is handled apart because std::clamp works by comparisons, which NaN fails, and would let it
// through. Infinities end at the nearer limit.
float WithinSlider(float value) {
    return std::isnan(value)
               ? kFirstRunSensitivity
               : std::clamp(value, PlayerPrefsManager::kMinSensitivity, PlayerPrefsManager::kMaxSensitivity);
}
}  // namespace

// Reading can repair the profile: a stored value outside the limits is brought within them, logged
// and written back, so that the next read returns early.
float PlayerPrefsManager::GetSensitivity() {
    const float stored = ls::Profile().GetFloat(SensitivityPref);
    // NaN fails these comparisons too and goes on to the repair.
    if (stored >= kMinSensitivity && stored <= kMaxSensitivity) return stored;
    // A key that was never stored is not a bad value: what the profile gave is returned unchanged,
    // and reading creates no entry.
    if (!ls::Profile().HasKey(SensitivityPref)) return stored;
    const float kept = WithinSlider(stored);
    ls::Log("profile: Sensitivity {} is outside the slider's {} to {}; it is {} now", stored, kMinSensitivity,
            kMaxSensitivity, kept);
    SetSensitivity(kept);
    return kept;
}
void PlayerPrefsManager::SetSensitivity(float value) {
    ls::Profile().SetFloat(SensitivityPref, WithinSlider(value));
}
int32_t PlayerPrefsManager::GetTutorials() { return ls::Profile().GetInt(TutorialPref); }
void PlayerPrefsManager::SetTutorials(int32_t value) { ls::Profile().SetInt(TutorialPref, value); }
int32_t PlayerPrefsManager::GetNext() { return ls::Profile().GetInt(NextPref); }
void PlayerPrefsManager::SetNext(int32_t value) { ls::Profile().SetInt(NextPref, value); }
int32_t PlayerPrefsManager::GetEnergy() { return ls::Profile().GetInt(EnergyPref); }
void PlayerPrefsManager::SetEnergy(int32_t value) { ls::Profile().SetInt(EnergyPref, value); }

// Each payment is one update of the stored value, so that games sharing the profile lose none.
void PlayerPrefsManager::SetCash(int32_t value) { ls::Profile().AddInt(CashPref, value); }
// Widened before the negation, since the negative of the smallest int32_t, 2147483648, does not
// fit in 32 bits. The balance is not compared with the amount here.
void PlayerPrefsManager::DeductCash(int32_t value) { ls::Profile().AddInt(CashPref, -int64_t{value}); }
void PlayerPrefsManager::SetHeadshot(int32_t value) { ls::Profile().AddInt(HeadshotPref, value); }
void PlayerPrefsManager::SetEnemyKilled(int32_t value) { ls::Profile().AddInt(EnemyKilledPred, value); }

// Names the value type under which the accessors store a key. The key of a new accessor has to be
// added here too, or it comes out as None.
ls::ValueType PlayerPrefsManager::TypeOfKey(std::string_view key) {
    if (key == PlayerNamePref || key == LastChestOpenPref) return ls::ValueType::String;
    if (key == SensitivityPref) return ls::ValueType::Float;
    constexpr std::string_view ints[] = {FirstRunPref,
                                         IsGDPRSetPref,
                                         AmbientSoundPref,
                                         AmbientMusicPref,
                                         AmbientColorPref,
                                         QualityPref,
                                         IsPlayerNameSetPref,
                                         CashPref,
                                         HeadshotPref,
                                         EnemyKilledPred,
                                         MapPref,
                                         CurrentLevelOfStoryOnePref,
                                         CurrentLevelOfStoryTwoPref,
                                         LevelsOfStory_OnePref,
                                         LevelsOfStory_TwoPref,
                                         CurrentlySelectedPlayerPref,
                                         CurrentlySelectedSkinPref,
                                         RateGamePref,
                                         TutorialPref,
                                         NextPref,
                                         EnergyPref};
    if (std::find(std::begin(ints), std::end(ints), key) != std::end(ints)) return ls::ValueType::Int;
    // Unlock keys are numbered, so they are matched by pattern: the prefix, then one or more
    // digits and nothing else. The bare prefix gives None.
    if (key.starts_with(UnlockPlayerPref) && key.size() > UnlockPlayerPref.size() &&
        key.find_first_not_of("0123456789", UnlockPlayerPref.size()) == std::string_view::npos)
        return ls::ValueType::Int;
    return ls::ValueType::None;
}

// Gives the inclusive limits of a key together with a phrase that describes them. An empty result
// means that no limit is set here, not that the key is unknown.
std::optional<PlayerPrefsManager::KeyRange> PlayerPrefsManager::RangeOfKey(std::string_view key) {
    if (key == SensitivityPref)
        return KeyRange{kMinSensitivity, kMaxSensitivity, "the sensitivity slider's range"};
    // Story one's index 10 is the survival run, 11 the firing range.
    if (key == CurrentLevelOfStoryOnePref) return KeyRange{0, 11, "a level index of story one"};
    if (key == CurrentLevelOfStoryTwoPref) return KeyRange{0, 19, "a level index of story two"};
    // Counts reach one past the last index: story two's indices 0 to 19 go with a count of up to
    // 20.
    if (key == LevelsOfStory_OnePref) return KeyRange{0, 10, "a count of story one's levels"};
    if (key == LevelsOfStory_TwoPref) return KeyRange{0, 20, "a count of story two's levels"};
    if (key == CurrentlySelectedPlayerPref) return KeyRange{0, kRifles - 1, "a rifle index"};
    return std::nullopt;
}

// Each index has its own key, the prefix followed by the decimal number, which is the form
// TypeOfKey recognises for indices from 0 up.
int32_t PlayerPrefsManager::GetUnlockPlayer(int32_t index) {
    return ls::Profile().GetInt(std::string(UnlockPlayerPref) + std::to_string(index));
}
void PlayerPrefsManager::SetUnlockPlayer(int32_t index, int32_t value) {
    ls::Profile().SetInt(std::string(UnlockPlayerPref) + std::to_string(index), value);
}

// With nothing stored this gives "0", so a caller that parses the text as ticks still gets a
// number.
std::string PlayerPrefsManager::GetLastChestOpen() { return ls::Profile().GetString(LastChestOpenPref, "0"); }
void PlayerPrefsManager::SetLastChestOpen(const std::string& value) {
    ls::Profile().SetString(LastChestOpenPref, value);
}

void PlayerPrefsManager::DeleteAllData() { ls::Profile().DeleteAll(); }

// Gives the current local time as decimal text, in ticks of 100 ns. Being wall-clock time, it
// jumps when the zone or daylight saving changes.
std::string PlayerPrefsManager::NowAsTicks() {
    // Ticks from 0001-01-01 to 1970-01-01, then the local wall clock (UTC plus the zone's offset).
    constexpr int64_t kTicksAtUnixEpoch = 621355968000000000;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // localtime_r fills this local struct instead of a shared one as localtime may; just
    // tm_gmtoff, the zone's offset in seconds at this moment, is used from it.
    std::tm local{};
    localtime_r(&seconds, &local);
    const int64_t sinceEpoch100ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    // The offset becomes ticks at 10000000 a second: UTC+2 is 7200 s and adds 72000000000.
    return std::to_string(kTicksAtUnixEpoch + sinceEpoch100ns + int64_t{local.tm_gmtoff} * 10000000);
}

// Returns true when this call did the filling and it was written; a failed write and an already
// filled profile both give false.
bool PlayerPrefsManager::InitialiseFirstRun(int32_t startingScore) {
    // One transaction, the check with it: a start killed half-way leaves a fresh profile, whose next
    // start fills it again, and two games starting at once fill it once. FirstRun comes last, so that
    // it is never there without the rest.
    bool filled = false;
    const bool written = ls::Profile().WriteTogether([&] {
        // This leaves the lambda, not the method, so the transaction can succeed with nothing
        // filled; hence the separate flag.
        if (GetFirstRun() != 0) return;
        FillFirstRun(startingScore);
        filled = true;
    });
    return written && filled;
}

void PlayerPrefsManager::FillFirstRun(int32_t startingScore) {
    SetIsGDPRSet(3);
    SetAmbientSound(3);
    SetAmbientMusic(3);
    SetQuality(0);
    SetPlayerName("Vantrel");
    SetIsPlayerNameSet(1);
    SetLevelsOfStory_One(1);
    SetLevelsOfStory_Two(1);
    SetSMap(1);
    // Index 0 is also what the next line selects and what GetCurrentlySelectedPlayerOf falls back
    // to, so the three belong together.
    SetUnlockPlayer(0, 3);
    SetCurrentlySelectedPlayer(0);
    // The same number as kFirstRunSensitivity, which replaces a stored NaN; change both together.
    SetSensitivity(5.0f);
    SetEnergy(10);
    SetTutorials(3);
    SetLastChestOpen(NowAsTicks());
    // Adds instead of assigning, so the balance equals startingScore when no cash was there
    // before; 50 on top of a stored 20 would give 70.
    SetCash(startingScore);
    SetFirstRun(3);
}

}  // namespace game
