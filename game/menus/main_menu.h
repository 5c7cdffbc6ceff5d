#pragma once
// The main menu, first screen of the menu scene: play, gun selection, settings, 100 coins for a
// rewarded video, rating and outside links, quit. Coming back from a mission it hands over to the
// level selection at once. The back key quits while it is shown, once no message box or panel is open
// over it: each press closes the top-most of those first.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace game {

class CharacterSelection;
class InfoDialog;
class Settings;
class TopBarScript;

class MainMenu : public ls::Component {
  public:
    ls::Handle<ls::AudioSource> buttonAudioSource;
    ls::Handle<ls::GameObject> mainMenuScreen;
    ls::Handle<ls::GameObject> levelSelection;
    ls::Handle<game::CharacterSelection> gearSelection;
    ls::Handle<TopBarScript> topBar;
    ls::Handle<Settings> settings;
    ls::Handle<ls::GameObject> exitButton;
    ls::Handle<InfoDialog> infoDialog;
    /// The panels that open over the main menu (name, settings, privacy, rating), top-most first: the
    /// back key closes the first one open before it quits.
    std::vector<ls::Handle<ls::GameObject>> panelsOver;

    void Describe(ls::Schema& s);
    void OnStart();
    void OnEnable();
    void OnUpdate();

    void CharacterSelection();
    void GetFreeCoins();
    void YesMainMenuReward();
    void NoMainMenuReward();
    void RateUs();
    void Promotion(const std::string& s);
    void MoreGames();
    void FaceBook();
    void ToggleObject(ls::GameObject* target);
    void OpenURL(const std::string& val);
    void Exit();
    void ShowAchievements();
    void ShowLeaderboard();
    void InitializeName();

  private:
    /// Closes the message box or the top-most panel open over the menu; false when none is open.
    bool CloseTopPanel();
};

}  // namespace game
