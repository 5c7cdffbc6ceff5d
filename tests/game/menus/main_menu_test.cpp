// The main menu: the hand-over to the level list on return from a mission, the back key, the free
// coins video, and the name panel.

#include "game/menus/main_menu.h"

#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/input_field.h"
#include "game/ads/ads_manager.h"
#include "game/menus/character_selection.h"
#include "game/menus/name_manager.h"
#include "game/menus/settings.h"
#include "tests/game/menus/level_select_fixture.h"

namespace game::test {
namespace {

// Puts the main menu on top of the level screen fixture, so that the hand-over opens a real level
// list and both screens share one top bar and one message box. Like `root`, the menu is built
// inactive, and each test activates it once the profile is set.
class MainMenuTest : public LevelSelectFixture {
  protected:
    MainMenuTest() {
        menuRoot = Make("MainMenu", nullptr, false);
        menu = menuRoot->AddComponent<MainMenu>();
        menu->levelSelection = Handle(root);
        menu->gearSelection =
            Handle(Make("gearSelection", nullptr, false)->AddComponent<CharacterSelection>());
        menu->topBar = Handle(topBar);
        menu->exitButton = Handle(Make("exitButton", menuRoot, false));
        menu->infoDialog = Handle(dialog);
        // The service object is active from the start, but its video id is in place before a test
        // runs the first frame.
        ls::GameObject* adService = Make("AdService");
        adService->AddComponent<AdsManager>()->androidRewardVideoId = "video";
    }

    // Starts the ad service and waits for its first video to load.
    void AdsReady() { Run(1); }

    ls::GameObject* menuRoot = nullptr;
    MainMenu* menu = nullptr;
};

// A stored next of 3 makes the menu hand over to the level list and hide itself while it is being
// activated. The flag then picks story two's panel or the chooser. With next at 0 the menu stays,
// even though the flag is set. Next reads 0 after each case, so a later opening of the menu does
// not hand over again.
TEST_F(MainMenuTest, EveryReturnFromAMissionOpensTheLevelListOnce) {
    struct Case {
        int32_t next;
        bool showLevelSelection;
        bool menuShown, panelTwo;
    };
    const Case cases[] = {{3, true, false, true}, {3, false, false, false}, {0, true, true, false}};
    for (const Case& c : cases) {
        P::SetNext(c.next);
        P::SetSMap(2);
        *LevelSelect::showLevelSelection = c.showLevelSelection;
        menuRoot->SetActive(true);
        EXPECT_EQ(menuRoot->activeSelf(), c.menuShown) << c.next << c.showLevelSelection;
        EXPECT_EQ(root->activeSelf(), !c.menuShown);
        EXPECT_EQ(select->storyPanel_Two->activeSelf(), c.panelTwo);
        EXPECT_EQ(P::GetNext(), 0);
        // Both screens are switched off so that the next case gets a real activation; setting an
        // already active object active would start nothing.
        menuRoot->SetActive(false);
        root->SetActive(false);
    }
}

// The quit button is built inactive and the top bar is not a child of the menu, so activation has
// to reach out to both.
TEST_F(MainMenuTest, ActivationShowsTheQuitButtonAndTheProfile) {
    P::SetCash(250);
    P::SetPlayerName("Ace");
    menuRoot->SetActive(true);
    EXPECT_TRUE(menu->exitButton->activeSelf());
    EXPECT_EQ(topBar->cashText->text, "250");
    EXPECT_EQ(topBar->nameText->text, "Ace");
}

TEST_F(MainMenuTest, TheBackKeyQuitsOnlyWhileTheMainMenuIsShown) {
    auto& platform = app.GetSubsystem<ls::Platform>();
    menuRoot->SetActive(true);
    // The menu runs one frame before it is hidden, so the first key press tests a menu that had
    // been running, not one that never started.
    app.RunFrame();
    menuRoot->SetActive(false);
    root->SetActive(true);
    ls::Input().TapKey(ls::KeyCode::Escape);
    app.RunFrame();
    EXPECT_FALSE(platform.quitRequested());
    root->SetActive(false);
    // The earlier tap was used up by the frame in which the menu was hidden, so a new one is
    // needed here.
    menuRoot->SetActive(true);
    ls::Input().TapKey(ls::KeyCode::Escape);
    app.RunFrame();
    EXPECT_TRUE(platform.quitRequested());
}

TEST_F(MainMenuTest, TheBackKeyClosesTheMessageBoxThenEachPanelOverTheMenuBeforeItQuits) {
    auto& platform = app.GetSubsystem<ls::Platform>();
    ls::GameObject* settingsPanel = Make("settings");
    ls::GameObject* namePanel = Make("namePanel", menuRoot);
    ls::GameObject* extra = Make("doubleReward");
    // The panels close in the order of this list, one for each key press. One of them is a root of
    // its own and the other a child of the menu, so the place in the tree must not matter.
    menu->panelsOver = {Handle(settingsPanel), Handle(namePanel)};
    menuRoot->SetActive(true);
    dialog->ShowInformation("No video found! Try again later.", extra);
    app.RunFrame();
    // One tap and one frame make one press, so each call below may close one thing at most: the
    // message box, settings, the name panel, and at last the game.
    auto back = [&] {
        ls::Input().TapKey(ls::KeyCode::Escape);
        app.RunFrame();
    };
    back();
    EXPECT_FALSE(dialog->infoDialogMenu->activeSelf());
    EXPECT_FALSE(extra->activeSelf()) << "what came with the message closes with it";
    EXPECT_TRUE(settingsPanel->activeSelf());
    back();
    EXPECT_FALSE(settingsPanel->activeSelf());
    EXPECT_TRUE(namePanel->activeSelf());
    back();
    EXPECT_FALSE(namePanel->activeSelf());
    EXPECT_FALSE(platform.quitRequested());
    back();
    EXPECT_TRUE(platform.quitRequested());
}

TEST_F(MainMenuTest, TwoTapsOnFreeCoinsPayOnce) {
    P::SetCash(100);
    menuRoot->SetActive(true);
    AdsReady();
    // Without a ready adapter no video would start, and the checks below would fail for a reason
    // unrelated to the double tap.
    ASSERT_TRUE(AdsManager::instance->Get()->isAdapterReady);
    menu->GetFreeCoins();
    menu->GetFreeCoins();
    // The refusal text is already there before a frame has run; the reward message replaces it
    // once the video has been watched.
    EXPECT_EQ(dialog->infoText->text, "No video found! Try again later.");
    Run(0.1f);
    EXPECT_TRUE(ads().screen().showing);
    EXPECT_EQ(AdsManager::instance->Get()->rewardedVideoType(), RewardedVideoType::ForCashMainMenu);
    Run(6);
    EXPECT_EQ(P::GetCash(), 200);
    EXPECT_EQ(dialog->infoText->text, "You received 100 coins");
    EXPECT_EQ(topBar->cashText->text, "200");
    // Gives a second video the time to play and pay. The cash stays at 100 + 100 = 200, where a
    // second payment would make it 300.
    Run(6);
    EXPECT_EQ(P::GetCash(), 200);
}

TEST_F(MainMenuTest, AVideoClosedEarlyPaysNothing) {
    P::SetCash(100);
    menuRoot->SetActive(true);
    AdsReady();
    // Set after the video has loaded, so it is the showing that ends early and not the loading
    // that fails.
    ads().SetBehaviour(ls::AdBehaviour::CloseEarly);
    menu->GetFreeCoins();
    Run(6);
    EXPECT_EQ(P::GetCash(), 100);
    EXPECT_EQ(dialog->infoText->text, "No video found! Try again later.");
}

TEST_F(MainMenuTest, WithoutAReadyNetworkNoVideoIsShown) {
    // Set before the first frame runs, so the service meets the unready network from its start.
    ads().SetBehaviour(ls::AdBehaviour::NotReady);
    menuRoot->SetActive(true);
    AdsReady();
    EXPECT_FALSE(AdsManager::instance->Get()->isAdapterReady);
    menu->GetFreeCoins();
    Run(1);
    EXPECT_FALSE(ads().screen().showing);
    EXPECT_EQ(dialog->infoText->text, "No video found! Try again later.");
}

TEST_F(MainMenuTest, GunSelectionRemembersTheMainMenuAndReturnsToIt) {
    menuRoot->SetActive(true);
    app.RunFrame();
    menu->CharacterSelection();
    EXPECT_FALSE(menuRoot->activeSelf());
    EXPECT_TRUE(menu->gearSelection->gameObject().activeSelf());
    // Takes no target: the gear screen must have kept the menu it was opened from, and has to
    // switch itself off as well.
    menu->gearSelection->GoToPreviousScreen();
    EXPECT_TRUE(menuRoot->activeSelf());
    EXPECT_FALSE(menu->gearSelection->gameObject().activeSelf());
}

// Builds the name panel on the plain menu fixture, as it needs no level screen. The stored name is
// set before activation because the placeholder takes it then. Two texts are called "nameText":
// the typed invitation on the panel and the player's name in the top bar.
class NameManagerTest : public MenusFixture {
  protected:
    NameManagerTest() {
        panel = Make("namePanel", nullptr, false);
        names = panel->AddComponent<NameManager>();
        names->namePanel = Handle(panel);
        ls::Text* invitation = MakeText("nameText", panel);
        names->nameText = Handle(invitation->gameObject().AddComponent<TextTyper>());
        names->nameText->textt = Handle(invitation);
        ls::GameObject* inputObject = Make("nameInput", panel);
        input = inputObject->AddComponent<ls::InputField>();
        names->nameInput = Handle(inputObject);
        names->placeholderText = Handle(&MakeText("placeholderText", inputObject)->gameObject());
        names->okButton = Handle(Make("okButton", panel));
        names->required = Handle(Make("required", panel));
        ls::GameObject* bar = Make("topBar");
        topBar = bar->AddComponent<TopBarScript>();
        topBar->nameText = Handle(MakeText("nameText", bar));
        P::SetPlayerName("Vantrel");
    }

    ls::GameObject* panel = nullptr;
    NameManager* names = nullptr;
    ls::InputField* input = nullptr;
    TopBarScript* topBar = nullptr;
};

TEST_F(NameManagerTest, TheInputComesTwoSecondsAfterTheInvitationStartsTyping) {
    panel->SetActive(true);
    EXPECT_EQ(names->placeholderText->GetComponent<ls::Text>()->text, "Vantrel");
    EXPECT_FALSE(names->nameInput->activeSelf());
    EXPECT_FALSE(names->okButton->activeSelf());
    EXPECT_FALSE(names->required->activeSelf());
    // 1.9 and then 0.2 seconds fall on either side of the two-second wait. The input and the
    // button are built active, so activation has to hide them first.
    Run(1.9f);
    EXPECT_FALSE(names->okButton->activeSelf());
    EXPECT_EQ(names->nameText->textt->text.substr(0, 5), "Enter");
    Run(0.2f);
    EXPECT_TRUE(names->nameInput->activeSelf());
    EXPECT_TRUE(names->okButton->activeSelf());
}

TEST_F(NameManagerTest, ThePanelOpensWithTheMenuOnlyUntilANameIsSet) {
    for (const int32_t nameSet : {0, 3}) {
        P::SetIsPlayerNameSet(nameSet);
        // Each case gets a new panel, because the stored value is looked at when a panel first
        // runs. When the panel is activated a second time it stays open, even with 3 stored.
        ls::GameObject* again = Make("namePanel", nullptr, false);
        again->AddComponent<NameManager>()->namePanel = Handle(again);
        again->SetActive(true);
        app.RunFrame();
        EXPECT_EQ(again->activeSelf(), nameSet != 3) << "IsPlayerNameSet " << nameSet;
        // Asked for, it opens whatever is stored.
        again->SetActive(true);
        app.RunFrame();
        EXPECT_TRUE(again->activeSelf());
    }
}

// Only the empty text is refused: three spaces are stored as they are, without trimming. Success
// stores 3, the value that keeps the panel closed in the test above, and adds no vibration, so the
// count stays at 1.
TEST_F(NameManagerTest, AnEmptyNameIsRefusedAndAnotherIsStoredAndShown) {
    auto& platform = app.GetSubsystem<ls::Platform>();
    panel->SetActive(true);
    Run(2.1f);
    names->SetName();
    EXPECT_EQ(platform.vibrationCount(), 1);
    EXPECT_TRUE(names->required->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(P::GetPlayerName(), "Vantrel");

    input->SetText("   ");
    names->SetName();
    EXPECT_EQ(P::GetPlayerName(), "   ");
    EXPECT_EQ(P::GetIsPlayerNameSet(), 3);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(names->required->activeSelf());
    // The fixture gives the name panel no handle to the top bar, yet the bar must show the new
    // name at once.
    EXPECT_EQ(topBar->nameText->text, "   ");
    EXPECT_EQ(platform.vibrationCount(), 1);
}

}  // namespace
}  // namespace game::test
