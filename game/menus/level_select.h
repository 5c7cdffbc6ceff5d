#pragma once
// The story and level selection of the menu scene: the story chooser (story one, story two, the
// prisoner rush survival mode), the pages of level buttons of each story, the briefing of the level
// tapped, and play, which stores the choice and loads the story's gameplay scene behind a loading
// screen. Every level is open. Also 100 coins for a rewarded video, and the way to gun selection.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/app_static.h"
#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/sequence.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/graphics.h"
#include "game/stories/stories.h"

namespace ls {
class Template;
}

namespace game {

class CharacterSelection;
class InfoDialog;
class LevelObjective;
class TopBarScript;

class LevelSelect : public ls::Component {
  public:
    enum class SelectedStory { StoryOne = 0, StoryTwo = 1, Survival = 2 };

    /// When true, the screen opens on the level list of the stored story instead of the story choice.
    /// Written by the gameplay scene's buttons; kept across scene loads.
    static inline ls::AppStatic<bool> showLevelSelection{false};

    ls::Handle<game::CharacterSelection> gearSelection;
    ls::Handle<ls::GameObject> storySelection;
    ls::Handle<ls::GameObject> storyPanel_One;
    ls::Handle<ls::GameObject> storyPanel_Two;
    ls::Handle<ls::GameObject> sideBar;
    ls::Handle<LevelObjective> lvlObjective;
    std::string selectedImg;
    std::string defaultImg;
    /// The stories' lists: each story's page holds one `levelButton` for each of its levels, six to a
    /// page, made under `levelPagesStoryOne` and `levelPagesStoryTwo` when the screen is first shown.
    ls::AssetRef<Stories> stories;
    ls::AssetRef<ls::Template> levelButton;
    ls::Handle<ls::GameObject> levelPagesStoryOne;
    ls::Handle<ls::GameObject> levelPagesStoryTwo;
    ls::Handle<ls::GameObject> UnlockStoryTwo;
    ls::Handle<ls::GameObject> UnlockPrisonerRush;
    ls::Handle<TopBarScript> topBar;
    ls::Handle<ls::AudioSource> buttonAudioSource;
    std::string storySceneName_One = "StoryOne_Levels";
    std::string storySceneName_Two = "StoryTwo_Levels";
    std::string storySceneName_Three = "StoryThree_Levels";
    ls::Handle<ls::GameObject> Loading;
    ls::Handle<ls::UiImage> loadingRadial;
    ls::Handle<ls::Text> loadingText;
    ls::Handle<InfoDialog> infoDialog;

    // Run-time state: set while playing, never authored, so not in the schema.
    SelectedStory selectedStory = SelectedStory::StoryOne;
    /// The pages and level buttons of each story, made from its list.
    std::vector<ls::Handle<ls::GameObject>> levelsPageStoryOne;
    std::vector<ls::Handle<ls::GameObject>> levelsOfStoryOne;
    std::vector<ls::Handle<ls::GameObject>> levelsPageStoryTwo;
    std::vector<ls::Handle<ls::GameObject>> levelsOfStoryTwo;

    void Describe(ls::Schema& s);
    void OnCreate();
    void OnStart();
    void OnEnable();
    void OnDisable();

    /// 1 story one, 2 story two, 100 survival; other values do nothing.
    void SelectStory(int32_t value);
    void LoadLevel(int32_t id);
    void NextButton();
    void PreviousButton();
    void PlayLevel();
    void GetFreeCoins();
    void YesLevelSelectReward();
    void NoLevelSelectReward();
    void CharacterSelection();
    void HidePanels();
    void CheckLocks();

    /// The page shown and the level selected of story one or two.
    int32_t pageOf(SelectedStory story) const;
    int32_t levelOf(SelectedStory story) const;
    /// The loading label for a load progress: the whole percent followed directly by "%".
    static std::string ProgressLabel(float progress);

  private:
    void ShowPage(const std::vector<ls::Handle<ls::GameObject>>& pages, int32_t page);
    void MakeLevelButtons(const StoryLevels& story, ls::GameObject& container,
                          std::vector<ls::Handle<ls::GameObject>>& pages,
                          std::vector<ls::Handle<ls::GameObject>>& buttons);
    ls::Sequence LoadTheLevel(std::string a);

    ls::Handle<ls::GameObject> levelSelectionScreen;
    int32_t levelPageCounter_StoryOne = 0;
    int32_t levelCounter_StoryOne = 0;
    int32_t levelPageCounter_StoryTwo = 0;
    int32_t levelCounter_StoryTwo = 0;
    std::shared_ptr<ls::SceneLoad> async_;
};

inline std::span<const ls::EnumName<LevelSelect::SelectedStory>> EnumNames(LevelSelect::SelectedStory) {
    using S = LevelSelect::SelectedStory;
    static constexpr ls::EnumName<S> names[] = {
        {"StoryOne", S::StoryOne}, {"StoryTwo", S::StoryTwo}, {"Survival", S::Survival}};
    return names;
}

}  // namespace game
