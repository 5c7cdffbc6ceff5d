/*
 * Wires a complete level screen in its constructor, so that a test can start it from a stored
 * state of its choice. `LevelSelect` sits on `root`, which is left inactive: a test first sets the
 * stored map and the static flag, then activates `root`. The briefing and the selection hold the
 * same story records, so a level index means the same mission in both. The loading screen, top bar
 * and message box are roots of their own and do not go on and off with `root`.
 */
#pragma once
// The menu scene's level selection built in code: the story chooser, both story panels with their
// pages of level buttons (six a page, each with its number label as first child), the side bar with
// the briefing, the loading screen, the top bar and the message box. Fields point at objects named
// after them.

#include <memory>
#include <vector>

#include "engine/ui/button.h"
#include "game/menus/info_dialog.h"
#include "game/menus/level_objective.h"
#include "game/menus/level_resetter.h"
#include "game/menus/level_select.h"
#include "game/menus/text_typer.h"
#include "game/menus/top_bar_script.h"
#include "tests/game/menus/menus_fixture.h"
#include "tests/game/story_records.h"

namespace game::test {

class LevelSelectFixture : public MenusFixture {
  protected:
    LevelSelectFixture() {
        root = Make("levelSelection", nullptr, false);
        select = root->AddComponent<LevelSelect>();
        select->selectedImg = "ui/level_button_selected";
        select->defaultImg = "ui/level_button";
        select->storySelection = Handle(Make("storySelection", root, false));
        // The resetter points back at the selection, so that showing the chooser again can close
        // the story panels.
        select->storySelection->AddComponent<LevelResetter>()->levelSelection = Handle(select);
        select->storyPanel_One = Handle(Make("storyPanel_One", root, false));
        select->storyPanel_Two = Handle(Make("storyPanel_Two", root, false));
        select->sideBar = Handle(Make("sideBar", root, false));
        // Ten levels make two pages of 6 and 4; twenty make four of 6, 6, 6 and 2. The paging
        // tests count on these sizes.
        MakeLevels(*select->storyPanel_One, 10, select->levelsPageStoryOne, select->levelsOfStoryOne);
        MakeLevels(*select->storyPanel_Two, 20, select->levelsPageStoryTwo, select->levelsOfStoryTwo);
        select->UnlockStoryTwo = Handle(MakeButton("UnlockStoryTwo", root));
        select->UnlockPrisonerRush = Handle(MakeButton("UnlockPrisonerRush", root));

        ls::GameObject* objective = Make("lvlObjective", select->sideBar.Get());
        auto* briefing = objective->AddComponent<LevelObjective>();
        briefing->missionCounterText = Handle(MakeText("missionCounterText", objective));
        ls::Text* typed = MakeText("objectiveText", objective);
        briefing->objectiveText = Handle(typed->gameObject().AddComponent<TextTyper>());
        briefing->objectiveText->textt = Handle(typed);
        briefing->expText = Handle(MakeText("expText", objective));
        briefing->levelCashText = Handle(MakeText("levelCashText", objective));
        briefing->energyCost = Handle(MakeText("energyCost", objective));
        briefing->stories = StoriesForTests();
        select->stories = briefing->stories;
        select->lvlObjective = Handle(briefing);

        select->Loading = Handle(Make("Loading", nullptr, false));
        select->loadingRadial =
            Handle(Make("loadingRadial", select->Loading.Get())->AddComponent<ls::UiImage>());
        select->loadingText = Handle(MakeText("loadingText", select->Loading.Get()));

        ls::GameObject* bar = Make("topBar");
        topBar = bar->AddComponent<TopBarScript>();
        topBar->cashText = Handle(MakeText("cashText", bar));
        topBar->nameText = Handle(MakeText("nameText", bar));
        select->topBar = Handle(topBar);

        ls::GameObject* box = Make("infoDialoge");
        dialog = box->AddComponent<InfoDialog>();
        dialog->infoDialogMenu = Handle(Make("infoDialogeMenu", box, false));
        dialog->infoText = Handle(MakeText("infoText", dialog->infoDialogMenu.Get()));
        select->infoDialog = Handle(dialog);
    }

    // Starts locked and labelled "?", so a test can see that activation opened and numbered it.
    // The label has to stay the first child, because it is looked up by position.
    static ls::GameObject* MakeButton(const std::string& name, ls::GameObject* parent) {
        ls::GameObject* button = Make(name, parent);
        button->AddComponent<ls::UiImage>();
        button->AddComponent<ls::Button>()->SetInteractable(false);
        MakeText("Label", button)->text = "?";
        return button;
    }
    static void MakeLevels(ls::GameObject& panel, int count, std::vector<ls::Handle<ls::GameObject>>& pages,
                           std::vector<ls::Handle<ls::GameObject>>& levels) {
        for (int k = 0; k < count; ++k) {
            // k = 0 opens a page, so `pages.back()` below is valid from the first button on. With
            // 20 levels, k = 18 opens Page4, which takes Level19 and Level20.
            if (k % 6 == 0) pages.push_back(Handle(Make("Page" + std::to_string(k / 6 + 1), &panel, k == 0)));
            levels.push_back(Handle(MakeButton("Level" + std::to_string(k + 1), pages.back().Get())));
        }
    }
    // Gives the index of the one active page, -1 when none is active and -2 when several are. A
    // second active page turns the result into -2, and it stays there.
    static int ShownPage(const std::vector<ls::Handle<ls::GameObject>>& pages) {
        int shown = -1;
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }

    // Plain pointers into the scene: a test that runs on past a scene change has to hold a handle
    // and check that instead.
    ls::GameObject* root = nullptr;
    LevelSelect* select = nullptr;
    TopBarScript* topBar = nullptr;
    InfoDialog* dialog = nullptr;
};

}  // namespace game::test
