/*
 * Runs the menu screen from three sides: enabling it refreshes the top bar, exit button and
 * settings, a per-frame check turns the back key into closing or quitting, and operations answer
 * buttons under the names given in Describe. Rewards and the return flag go through
 * PlayerPrefsManager, outside pages and quitting through the platform. OnStart records the
 * screen's own object in mainMenuScreen, and code that needs the screen earlier falls back to
 * gameObject().
 */
#include "game/menus/main_menu.h"

#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "game/ads/ads_manager.h"
#include "game/menus/character_selection.h"
#include "game/menus/click_sound.h"
#include "game/menus/info_dialog.h"
#include "game/menus/settings.h"
#include "game/menus/store_links.h"
#include "game/menus/top_bar_script.h"
#include "game/profile/player_prefs_manager.h"

namespace game {

using P = PlayerPrefsManager;

void MainMenu::Describe(ls::Schema& s) {
    s.Field("buttonAudioSource", buttonAudioSource).Field("mainMenuScreen", mainMenuScreen);
    s.Required("levelSelection", levelSelection)
        .Required("gearSelection", gearSelection)
        .Field("topBar", topBar);
    // The key infoDialoge and the member infoDialog are spelled differently: the schema knows the
    // key, so renaming the member must leave the key as it is.
    s.Required("settings", settings).Field("exitButton", exitButton).Field("infoDialoge", infoDialog);
    s.Field("panelsOver", panelsOver);
    s.Operation("CharacterSelection", &MainMenu::CharacterSelection);
    s.Operation("GetFreeCoins", &MainMenu::GetFreeCoins);
    s.Operation("YesMainMenuReward", &MainMenu::YesMainMenuReward);
    s.Operation("NoMainMenuReward", &MainMenu::NoMainMenuReward);
    s.Operation("RateUs", &MainMenu::RateUs);
    s.Operation("Promotion", &MainMenu::Promotion);
    s.Operation("MoreGames", &MainMenu::MoreGames);
    s.Operation("FaceBook", &MainMenu::FaceBook);
    s.Operation("ToggleObject", &MainMenu::ToggleObject);
    s.Operation("OpenURL", &MainMenu::OpenURL);
    s.Operation("Exit", &MainMenu::Exit);
    s.Operation("ShowAchievements", &MainMenu::ShowAchievements);
    s.Operation("ShowLeaderboard", &MainMenu::ShowLeaderboard);
    s.Operation("InitializeName", &MainMenu::InitializeName);
}

void MainMenu::OnStart() { mainMenuScreen = ls::Handle<ls::GameObject>(&gameObject()); }

void MainMenu::OnEnable() {
    // The value 3 is a one-time request to go straight to the level selection. It is cleared
    // first, so the next enabling shows the menu itself.
    if (P::GetNext() == 3) {
        P::SetNext(0);
        // The screen is this component's own object until the first frame records it.
        ls::GameObject& screen = mainMenuScreen ? *mainMenuScreen : gameObject();
        screen.SetActive(false);
        if (gearSelection) gearSelection->gameObject().SetActive(false);
        if (levelSelection) levelSelection->SetActive(true);
    }
    if (topBar) topBar->Initialization();
    if (exitButton) exitButton->SetActive(true);
    if (settings) settings->Initialization();
}

void MainMenu::OnUpdate() {
    // The order of the two conditions matters: CloseTopPanel has side effects and must run only on
    // a back press, otherwise panels would close by themselves.
    if (ls::Input().backKeyDown() && !CloseTopPanel()) Exit();
}

bool MainMenu::CloseTopPanel() {
    // The message box is above every panel, and closing it closes what came with its message.
    if (InfoDialog* dialog = infoDialog.Get();
        dialog && dialog->infoDialogMenu && dialog->infoDialogMenu->activeInHierarchy()) {
        dialog->HideDialogs();
        return true;
    }
    // List order is closing order, one panel a press. With two open and no message box, the first
    // press hides the earlier entry, the second the later one, and the third quits.
    for (const ls::Handle<ls::GameObject>& panel : panelsOver) {
        if (panel && panel->activeInHierarchy()) {
            panel->SetActive(false);
            return true;
        }
    }
    return false;
}

void MainMenu::CharacterSelection() {
    // The gun selection is given the menu's object before its own object is activated.
    if (gearSelection) gearSelection->TakeMyReference(mainMenuScreen ? mainMenuScreen.Get() : &gameObject());
    (mainMenuScreen ? *mainMenuScreen : gameObject()).SetActive(false);
    if (gearSelection) gearSelection->gameObject().SetActive(true);
}

void MainMenu::GetFreeCoins() {
    PlayClick(buttonAudioSource);
    // The callback may run after this call has returned, so it carries a handle and checks it
    // instead of using a bare this pointer.
    ls::Handle<MainMenu> self(this);
    AdsManager::OfferRewardedVideo(RewardedVideoType::ForCashMainMenu, [self] {
        if (MainMenu* menu = self.Get()) menu->YesMainMenuReward();
    });
    NoMainMenuReward();
}

void MainMenu::YesMainMenuReward() {
    P::SetCash(100);
    if (infoDialog) infoDialog->ShowInformation("You received 100 coins");
    if (topBar) topBar->Initialization();
}

void MainMenu::NoMainMenuReward() {
    if (infoDialog) infoDialog->ShowInformation("No video found! Try again later.");
}

void MainMenu::RateUs() {
    PlayClick(buttonAudioSource);
    OpenAddress(StorePageOf(kGameApplicationId));
}

void MainMenu::Promotion(const std::string& s) {
    PlayClick(buttonAudioSource);
    OpenAddress(StorePageOf(s));
}

void MainMenu::MoreGames() {
    PlayClick(buttonAudioSource);
    OpenAddress(kMakerGamesAddress);
}

void MainMenu::FaceBook() {
    PlayClick(buttonAudioSource);
    OpenAddress(kMakerSocialAddress);
}

void MainMenu::ToggleObject(ls::GameObject* target) {
    PlayClick(buttonAudioSource);
    // Flips the object's own flag, not its visibility: under an inactive parent the flag still
    // changes, but nothing appears until the parent is active.
    if (target) target->SetActive(!target->activeSelf());
}

void MainMenu::OpenURL(const std::string& val) {
    PlayClick(buttonAudioSource);
    OpenAddress(val);
}

void MainMenu::Exit() {
    PlayClick(buttonAudioSource);
    ls::Application::Current().GetSubsystem<ls::Platform>().RequestQuit();
}

void MainMenu::ShowAchievements() {}
void MainMenu::ShowLeaderboard() {}
void MainMenu::InitializeName() {}

}  // namespace game
