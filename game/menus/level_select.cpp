/*
 * Builds the level buttons from the story lists in OnCreate, then turns taps into stored choices
 * and a scene load. SelectStory sets selectedStory and opens a panel, LoadLevel records the tapped
 * level and fills the briefing, and PlayLevel stores that level and starts the LoadTheLevel
 * sequence. The handlers pick their pages, buttons and counters by selectedStory, so it must be
 * right before they run; it starts as story one. Each story has its own page and level counter, so
 * changing story loses neither.
 */
#include "game/menus/level_select.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/core/schema.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ads_manager.h"
#include "game/menus/character_selection.h"
#include "game/menus/click_sound.h"
#include "game/menus/info_dialog.h"
#include "game/menus/level_objective.h"
#include "game/menus/text_typer.h"
#include "game/menus/top_bar_script.h"
#include "game/profile/player_prefs_manager.h"
#include "game/stories/story.h"

namespace game {

using P = PlayerPrefsManager;

namespace {
void SetActive(ls::Handle<ls::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The level buttons' grid on a page: three columns of two rows, in reference pixels from the page's middle.
constexpr int32_t kButtonColumns = 3;
constexpr int32_t kButtonsPerPage = 6;
constexpr float kButtonColumnX[kButtonColumns] = {-340, 0, 340};
constexpr float kButtonRowY[kButtonsPerPage / kButtonColumns] = {115, -150};

void MakeInteractable(ls::GameObject* object) {
    if (!object) return;
    if (auto* button = object->GetComponent<ls::Button>()) button->SetInteractable(true);
}

// A level button shows its number on the label of its first child.
void NumberButton(ls::GameObject& button, int32_t number) {
    ls::Transform& transform = button.transform();
    if (transform.childCount() == 0) return;
    if (auto* label = transform.GetChild(0)->gameObject().GetComponent<ls::Text>()) {
        label->text.clear();
        label->text = std::to_string(number);
    }
}
}  // namespace

void LevelSelect::Describe(ls::Schema& s) {
    s.Field("gearSelection", gearSelection);
    s.Field("storySelection", storySelection).Field("storyPanel_One", storyPanel_One);
    s.Field("storyPanel_Two", storyPanel_Two).Field("sideBar", sideBar).Field("lvlObjective", lvlObjective);
    s.Field("selectedImg", selectedImg).Field("defaultImg", defaultImg);
    s.Field("stories", stories).Field("levelButton", levelButton);
    s.Field("levelPagesStoryOne", levelPagesStoryOne).Field("levelPagesStoryTwo", levelPagesStoryTwo);
    s.Field("UnlockStoryTwo", UnlockStoryTwo).Field("UnlockPrisonerRush", UnlockPrisonerRush);
    s.Field("topBar", topBar).Field("buttonAudioSource", buttonAudioSource);
    s.Field("storySceneName_One", storySceneName_One).Field("storySceneName_Two", storySceneName_Two);
    s.Field("storySceneName_Three", storySceneName_Three);
    s.Field("Loading", Loading).Field("loadingRadial", loadingRadial).Field("loadingText", loadingText);
    s.Field("infoDialoge", infoDialog);
    s.Operation("SelectStory", &LevelSelect::SelectStory);
    // MakeLevelButtons binds its buttons to this operation by name, so the two strings must change
    // together.
    s.Operation("LoadLevel", &LevelSelect::LoadLevel);
    s.Operation("NextButton", &LevelSelect::NextButton);
    s.Operation("PreviousButton", &LevelSelect::PreviousButton);
    s.Operation("PlayLevel", &LevelSelect::PlayLevel);
    s.Operation("GetFreeCoins", &LevelSelect::GetFreeCoins);
    s.Operation("YesLevelSelectReward", &LevelSelect::YesLevelSelectReward);
    s.Operation("NoLevelSelectReward", &LevelSelect::NoLevelSelectReward);
    s.Operation("CharacterSelection", &LevelSelect::CharacterSelection);
    s.Operation("HidePanels", &LevelSelect::HidePanels);
    s.Operation("CheckLocks", &LevelSelect::CheckLocks);
}

// Without the lists or the button template no buttons are made, and the other methods then work on
// empty vectors. A story that lacks its container is skipped without affecting the other.
void LevelSelect::OnCreate() {
    if (!stories || !levelButton) return;
    if (levelPagesStoryOne)
        MakeLevelButtons(stories->storyOne, *levelPagesStoryOne, levelsPageStoryOne, levelsOfStoryOne);
    if (levelPagesStoryTwo)
        MakeLevelButtons(stories->storyTwo, *levelPagesStoryTwo, levelsPageStoryTwo, levelsOfStoryTwo);
}

// Makes the buttons in level order, so a button's position in the vector is its level index;
// CheckLocks and LoadLevel rely on that. A new page starts whenever the place returns to 0: the
// seventh level (i = 6) opens Page2 and takes its first place.
void LevelSelect::MakeLevelButtons(const StoryLevels& story, ls::GameObject& container,
                                   std::vector<ls::Handle<ls::GameObject>>& pages,
                                   std::vector<ls::Handle<ls::GameObject>>& buttons) {
    for (int32_t i = 0; i < story.count(); ++i) {
        const int32_t place = i % kButtonsPerPage;
        if (place == 0) {
            ls::GameObject* page = ls::GameObject::Create("Page" + std::to_string(i / kButtonsPerPage + 1),
                                                          &container.transform());
            // Anchors in opposite corners with no extra size stretch the page over its whole
            // container.
            auto* area = page->AddComponent<ls::RectTransform>();
            area->anchorMin = {0, 0};
            area->anchorMax = {1, 1};
            area->sizeDelta = {0, 0};
            // Page 0 alone starts visible, matching the page counters' starting value.
            page->SetActive(i == 0);
            pages.emplace_back(page);
        }
        ls::GameObject* button = ls::Instantiate(*levelButton, &pages.back()->transform());
        // Stopping, rather than skipping one level, keeps the vector free of gaps that would shift
        // later indices. The buttons already made stay.
        if (!button) return;
        button->SetName("Level" + std::to_string(i + 1));
        // Place 4 falls in column 4 % 3 = 1 and row 4 / 3 = 1, so the button lands at (0, -150).
        if (auto* area = button->GetComponent<ls::RectTransform>())
            area->anchoredPosition = {kButtonColumnX[place % kButtonColumns],
                                      kButtonRowY[place / kButtonColumns]};
        // The click carries the 0-based index, while the object's name and label count from 1.
        if (auto* press = button->GetComponent<ls::Button>())
            press->onClick.Add(&gameObject(), "LoadLevel", i, "LevelSelect");
        buttons.emplace_back(button);
    }
}

void LevelSelect::OnStart() { levelSelectionScreen = ls::Handle<ls::GameObject>(&gameObject()); }

// Runs at each showing, so the top bar and buttons are refreshed before a panel opens. If the
// stored map is the survival one, SelectStory goes straight on to PlayLevel and loading starts
// without a tap.
void LevelSelect::OnEnable() {
    if (topBar) topBar->Initialization();
    CheckLocks();
    if (*showLevelSelection)
        SelectStory(P::GetMap());
    else
        SetActive(storySelection, true);
}

void LevelSelect::OnDisable() { HidePanels(); }

// Tests no lock, despite the name: it numbers the level buttons and makes them and the two unlock
// objects pressable. Repeating the call gives the same result.
void LevelSelect::CheckLocks() {
    for (const auto* levels : {&levelsOfStoryOne, &levelsOfStoryTwo}) {
        for (std::size_t i = 0; i < levels->size(); ++i) {
            ls::GameObject* button = (*levels)[i].Get();
            if (!button) continue;
            NumberButton(*button, static_cast<int32_t>(i) + 1);
            MakeInteractable(button);
        }
    }
    MakeInteractable(UnlockStoryTwo.Get());
    MakeInteractable(UnlockPrisonerRush.Get());
}

void LevelSelect::SelectStory(int32_t value) {
    switch (value) {
        case kSurvivalMap:
            P::SetSMap(kSurvivalMap);
            // Must come before PlayLevel, which chooses the level and scene by it. The story cases
            // below only open their panels and wait for a tap.
            selectedStory = SelectedStory::Survival;
            PlayLevel();
            break;
        case kStoryTwoMap:
            P::SetSMap(kStoryTwoMap);
            SetActive(storySelection, false);
            SetActive(storyPanel_Two, true);
            SetActive(sideBar, true);
            selectedStory = SelectedStory::StoryTwo;
            break;
        case kStoryOneMap:
            P::SetSMap(kStoryOneMap);
            SetActive(storySelection, false);
            SetActive(storyPanel_One, true);
            SetActive(sideBar, true);
            selectedStory = SelectedStory::StoryOne;
            break;
        default:
            break;
    }
}

// Selects a level without loading anything; the scene load waits for PlayLevel. A selection other
// than story one is treated as story two.
void LevelSelect::LoadLevel(int32_t id) {
    PlayClick(buttonAudioSource);
    const bool one = selectedStory == SelectedStory::StoryOne;
    auto& buttons = one ? levelsOfStoryOne : levelsOfStoryTwo;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        // Every button is repainted, which also clears the mark from the level chosen before.
        if (auto* image = buttons[i]->GetComponent<ls::UiImage>())
            image->sprite = static_cast<int32_t>(i) == id ? selectedImg : defaultImg;
    }
    (one ? levelCounter_StoryOne : levelCounter_StoryTwo) = id;
    if (lvlObjective) lvlObjective->SetObjectiveIndex(id, one ? 1 : 2);
}

// Hides all pages before showing one, so two are never visible together. A page number outside the
// list leaves them all hidden.
void LevelSelect::ShowPage(const std::vector<ls::Handle<ls::GameObject>>& pages, int32_t page) {
    for (const auto& each : pages)
        if (each) each->SetActive(false);
    if (page >= 0 && page < static_cast<int32_t>(pages.size()) && pages[static_cast<std::size_t>(page)])
        pages[static_cast<std::size_t>(page)]->SetActive(true);
}

void LevelSelect::NextButton() {
    PlayClick(buttonAudioSource);
    const bool one = selectedStory == SelectedStory::StoryOne;
    const auto& pages = one ? levelsPageStoryOne : levelsPageStoryTwo;
    // A reference, so the new value is written straight into the chosen story's member.
    int32_t& counter = one ? levelPageCounter_StoryOne : levelPageCounter_StoryTwo;
    // With three pages the counter stops at 2. The inner max matters for an empty list: it keeps
    // the upper bound at 0, as std::clamp requires the low bound not to exceed the high one.
    counter = std::clamp(counter + 1, 0, std::max(0, static_cast<int32_t>(pages.size()) - 1));
    ShowPage(pages, counter);
}

void LevelSelect::PreviousButton() {
    PlayClick(buttonAudioSource);
    const bool one = selectedStory == SelectedStory::StoryOne;
    const auto& pages = one ? levelsPageStoryOne : levelsPageStoryTwo;
    int32_t& counter = one ? levelPageCounter_StoryOne : levelPageCounter_StoryTwo;
    // Stops at the first page and does not wrap round to the last.
    counter = std::max(counter - 1, 0);
    ShowPage(pages, counter);
}

// Turns selectedStory into a stored level index and a scene name, then hands the name to the
// loading sequence. The objective's typing is halted first, even when the survival case then
// returns without loading.
void LevelSelect::PlayLevel() {
    if (lvlObjective && lvlObjective->objectiveText) lvlObjective->objectiveText->Stop();
    std::string scene;
    switch (selectedStory) {
        case SelectedStory::Survival:
            // The survival yard is played in story one's scene, after its missions.
            if (!stories || stories->storyOne.survivalIndex() < 0) {
                ls::Log("{}: story one has no survival yard (stories: {}); nothing is played",
                        gameObject().name(), stories ? stories.path() : "not set");
                return;
            }
            // Survival is stored as a story one level index, in the same preference that story's
            // missions use. The level tapped in story one's list stays in levelCounter_StoryOne.
            P::SetCurrentLevelOfStoryOne(stories->storyOne.survivalIndex());
            scene = storySceneName_One;
            break;
        case SelectedStory::StoryTwo:
            P::SetCurrentLevelOfStoryTwo(levelCounter_StoryTwo);
            scene = storySceneName_Two;
            break;
        case SelectedStory::StoryOne:
            P::SetCurrentLevelOfStoryOne(levelCounter_StoryOne);
            scene = storySceneName_One;
            break;
    }
    StartSequence(LoadTheLevel(scene));
}

// The cast drops the fraction, so 0.456 reads as 45%.
std::string LevelSelect::ProgressLabel(float progress) {
    return std::to_string(static_cast<int32_t>(progress * 100)) + "%";
}

// The scene name is taken by value so that the coroutine owns a copy; PlayLevel's local string is
// gone once the sequence has suspended and PlayLevel returned.
ls::Sequence LevelSelect::LoadTheLevel(std::string a) {
    async_ = ls::Application::Current().GetSubsystem<ls::SceneManager>().LoadSceneAsync(a);
    // This second owner keeps the load object alive for the loop even if a later call replaces
    // async_.
    const std::shared_ptr<ls::SceneLoad> load = async_;
    SetActive(Loading, true);
    if (loadingRadial) loadingRadial->SetFillAmount(0);
    if (loadingText) loadingText->text.clear();
    while (!load->isDone()) {
        const float progress = load->progress();
        if (loadingRadial) loadingRadial->SetFillAmount(progress);
        if (loadingText) loadingText->text = ProgressLabel(progress);
        // A progress of exactly 0.9f is displayed as complete, replacing the values written just
        // above before the frame ends.
        if (progress == 0.9f) {
            if (loadingRadial) loadingRadial->SetFillAmount(1);
            if (loadingText) loadingText->text = "100%";
        }
        // Gives control back until the next frame; without it the loop would hold the thread and
        // the progress could not be drawn.
        co_await ls::NextFrame();
    }
}

void LevelSelect::GetFreeCoins() {
    PlayClick(buttonAudioSource);
    // The callback captures a handle instead of the raw pointer, so a reward that arrives after
    // this screen is destroyed finds nothing and does nothing.
    ls::Handle<LevelSelect> self(this);
    AdsManager::OfferRewardedVideo(RewardedVideoType::ForCashLevelSelect, [self] {
        if (LevelSelect* screen = self.Get()) screen->YesLevelSelectReward();
    });
    NoLevelSelectReward();
}

void LevelSelect::YesLevelSelectReward() {
    P::SetCash(100);
    if (infoDialog) infoDialog->ShowInformation("You received 100 coins");
    if (topBar) topBar->Initialization();
}

void LevelSelect::NoLevelSelectReward() {
    if (infoDialog) infoDialog->ShowInformation("No video found! Try again later.");
}

void LevelSelect::CharacterSelection() {
    // The screen is this component's own object until the first frame records it.
    ls::GameObject& screen = levelSelectionScreen ? *levelSelectionScreen : gameObject();
    // The gun selection receives the screen before its own object is activated below, so the
    // reference is in place by the time it is shown.
    if (gearSelection) gearSelection->TakeMyReference(&screen);
    // Disabling the screen also brings OnDisable, and through it HidePanels, so the story panels
    // are closed on return.
    screen.SetActive(false);
    if (gearSelection) gearSelection->gameObject().SetActive(true);
}

// Leaves storySelection alone; showing the chooser again is up to OnEnable.
void LevelSelect::HidePanels() {
    SetActive(storyPanel_One, false);
    SetActive(storyPanel_Two, false);
    SetActive(sideBar, false);
}

// Survival has no page of its own and gets story two's value.
int32_t LevelSelect::pageOf(SelectedStory story) const {
    return story == SelectedStory::StoryOne ? levelPageCounter_StoryOne : levelPageCounter_StoryTwo;
}

// Returns the 0-based index last given to LoadLevel, or 0 before the first tap; survival reads
// story two's here as well.
int32_t LevelSelect::levelOf(SelectedStory story) const {
    return story == SelectedStory::StoryOne ? levelCounter_StoryOne : levelCounter_StoryTwo;
}

}  // namespace game
