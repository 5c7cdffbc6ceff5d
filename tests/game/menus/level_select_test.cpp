// Level selection: where it opens, paging, the briefing, play for each story and survival, the level
// buttons, and the loading label.

#include "engine/core/clone.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/menus/level_select_fixture.h"

namespace game::test {
namespace {

using Story = LevelSelect::SelectedStory;

class LevelSelectTest : public LevelSelectFixture {};

// The flag decides whether a panel opens at all, and the stored map then decides which one. The
// side bar is expected exactly when a panel is.
TEST_F(LevelSelectTest, OpensOnTheChooserOrOnTheStoredStorysPanel) {
    struct Case {
        bool showLevelSelection;
        int32_t map;
        bool chooser, one, two;
    };
    // Main-menu button: chooser. Levels button of story two: its panel. From survival: the chooser.
    const Case cases[] = {{false, 1, true, false, false},
                          {true, 2, false, false, true},
                          {true, 1, false, true, false},
                          {false, 100, true, false, false}};
    for (const Case& c : cases) {
        *LevelSelect::showLevelSelection = c.showLevelSelection;
        P::SetSMap(c.map);
        root->SetActive(true);
        EXPECT_EQ(select->storySelection->activeSelf(), c.chooser) << c.map;
        EXPECT_EQ(select->storyPanel_One->activeSelf(), c.one) << c.map;
        EXPECT_EQ(select->storyPanel_Two->activeSelf(), c.two) << c.map;
        EXPECT_EQ(select->sideBar->activeSelf(), c.one || c.two) << c.map;
        // Deactivating the screen has to close both panels and the side bar by itself. The chooser
        // is not part of that check, so the loop hides it by hand and the next case starts with
        // everything closed.
        root->SetActive(false);
        EXPECT_FALSE(select->storyPanel_One->activeSelf() || select->storyPanel_Two->activeSelf() ||
                     select->sideBar->activeSelf());
        select->storySelection->SetActive(false);
    }
}

// The fixture makes these buttons locked and labelled "?", so both the open state and the numbers
// seen here come from activation. Numbers count from one: index 0 reads "1".
TEST_F(LevelSelectTest, CheckLocksNumbersAndOpensEveryButton) {
    root->SetActive(true);
    for (std::size_t i = 0; i < select->levelsOfStoryTwo.size(); ++i) {
        ls::GameObject& button = *select->levelsOfStoryTwo[i];
        EXPECT_TRUE(button.GetComponent<ls::Button>()->interactable());
        EXPECT_EQ(button.transform().GetChild(0)->gameObject().GetComponent<ls::Text>()->text,
                  std::to_string(i + 1));
    }
    EXPECT_TRUE(select->UnlockStoryTwo->GetComponent<ls::Button>()->interactable());
    EXPECT_TRUE(select->UnlockPrisonerRush->GetComponent<ls::Button>()->interactable());
}

TEST_F(LevelSelectTest, EachStorysButtonsAreMadeFromItsListSixToAPage) {
    // A level screen of its own, with story one of 7 missions and story two of 21: two pages and four.
    ls::GameObject* shape = ls::GameObject::CreateDormant("Level");
    // The template carries a rect to be placed by, an image and a button, and is given no number
    // label.
    shape->AddComponent<ls::RectTransform>();
    shape->AddComponent<ls::UiImage>();
    shape->AddComponent<ls::Button>();
    ls::GameObject* screen = Make("ownLevelSelection", nullptr, false);
    auto* own = screen->AddComponent<LevelSelect>();
    own->stories = StoriesForTests(7, 21);
    own->levelButton =
        ls::AssetRef<ls::Template>(std::make_shared<ls::Template>(shape), "templates/level_button");
    own->levelPagesStoryOne = Handle(Make("PagesOne", screen));
    own->levelPagesStoryTwo = Handle(Make("PagesTwo", screen));
    // The briefing is borrowed from the fixture and reads its own `stories`, so it needs the same
    // longer list. Index 20, tapped at the end, then has a record there too.
    own->lvlObjective = select->lvlObjective;
    select->lvlObjective->stories = own->stories;
    screen->SetActive(true);

    // Seven levels fill one page and put one on a second; 21 fill three pages and put three on a
    // fourth.
    ASSERT_EQ(own->levelsOfStoryOne.size(), 7u);
    ASSERT_EQ(own->levelsPageStoryOne.size(), 2u);
    ASSERT_EQ(own->levelsOfStoryTwo.size(), 21u);
    ASSERT_EQ(own->levelsPageStoryTwo.size(), 4u);
    EXPECT_EQ(own->levelsPageStoryTwo[3]->name(), "Page4");
    EXPECT_TRUE(own->levelsPageStoryTwo[0]->activeSelf());
    EXPECT_FALSE(own->levelsPageStoryTwo[3]->activeSelf());
    // Three columns of two rows; the seventh opens the second page at its top left, the 21st is the third
    // on the fourth.
    const struct {
        std::size_t level;
        float x, y;
    } places[] = {{0, -340, 115}, {2, 340, 115},  {3, -340, -150},
                  {5, 340, -150}, {6, -340, 115}, {20, 340, 115}};
    // The page is level / 6 and the cell on it level % 6, counted along the rows. Index 20 gives
    // page index 3, named Page4, and cell 2, the right end of the upper row; index 3 gives cell 3,
    // the left end of the lower row.
    for (const auto& p : places) {
        const ls::GameObject& button = *own->levelsOfStoryTwo[p.level];
        EXPECT_EQ(button.name(), "Level" + std::to_string(p.level + 1));
        EXPECT_EQ(button.transform().parent()->gameObject().name(), "Page" + std::to_string(p.level / 6 + 1));
        const ls::Vec2 at = button.GetComponent<ls::RectTransform>()->anchoredPosition;
        EXPECT_EQ(at.x, p.x) << p.level;
        EXPECT_EQ(at.y, p.y) << p.level;
    }
    EXPECT_EQ(own->levelsOfStoryOne[6]->transform().parent(), &own->levelsPageStoryOne[1]->transform());

    // A button's tap selects its level of the story shown.
    own->SelectStory(2);
    // Goes through the button's own click event, so it also proves that a listener with the right
    // index was attached when the button was made. Index 20 is shown as mission 21.
    own->levelsOfStoryTwo[20]->GetComponent<ls::Button>()->onClick.Invoke();
    EXPECT_EQ(own->levelOf(Story::StoryTwo), 20);
    EXPECT_EQ(select->lvlObjective->missionCounterText->text, "Mission No. 21");
}

// Story two has four pages, so five steps forward from page 0 stop at index 3; story one has two,
// so two steps stop at 1. Each story keeps its own page: coming back to story two shows index 3
// again, while story one still holds 1.
TEST_F(LevelSelectTest, PagingClampsAtBothEndsAndKeepsEachStorysPage) {
    root->SetActive(true);
    select->SelectStory(2);
    select->PreviousButton();
    EXPECT_EQ(ShownPage(select->levelsPageStoryTwo), 0);
    for (int i = 0; i < 5; ++i) select->NextButton();
    EXPECT_EQ(select->pageOf(Story::StoryTwo), 3);
    EXPECT_EQ(ShownPage(select->levelsPageStoryTwo), 3);
    select->SelectStory(1);
    select->NextButton();
    select->NextButton();
    EXPECT_EQ(ShownPage(select->levelsPageStoryOne), 1);
    select->SelectStory(2);
    EXPECT_EQ(ShownPage(select->levelsPageStoryTwo), 3);
    EXPECT_EQ(select->pageOf(Story::StoryOne), 1);
}

TEST_F(LevelSelectTest, TappingALevelMarksItAndShowsItsBriefing) {
    root->SetActive(true);
    select->SelectStory(2);
    select->LoadLevel(6);
    // Runs over the buttons of all four pages, so a mark left on a page that is not shown would
    // fail too.
    for (std::size_t i = 0; i < select->levelsOfStoryTwo.size(); ++i)
        EXPECT_EQ(select->levelsOfStoryTwo[i]->GetComponent<ls::UiImage>()->sprite,
                  i == 6 ? "ui/level_button_selected" : "ui/level_button");
    const LevelObjective& briefing = *select->lvlObjective;
    EXPECT_EQ(briefing.missionCounterText->text, "Mission No. 7");
    EXPECT_EQ(briefing.expText->text, "Exp +26");
    EXPECT_EQ(briefing.levelCashText->text, "Reward 600");
    EXPECT_EQ(briefing.energyCost->text, "2");
    // The objective is typed out over time, so the clock has to run before the whole text can be
    // compared. The record's text carries the index 6, while the mission label above counts from
    // one and reads 7.
    Run(3.5f);
    EXPECT_EQ(briefing.objectiveText->textt->text, "objective two 6");
}

TEST_F(LevelSelectTest, PlayingLevelSevenOfStoryTwoStoresItAndLoadsItsScene) {
    root->SetActive(true);
    select->SelectStory(2);
    select->LoadLevel(6);
    select->PlayLevel();
    // These values are read before a frame has run: the choice must be stored and the loading
    // screen up as soon as `PlayLevel` returns. The scene itself changes later, hence the short
    // run below.
    EXPECT_EQ(P::GetMap(), 2);
    EXPECT_EQ(P::GetCurrentLevelOfStoryTwo(), 6);
    EXPECT_TRUE(select->Loading->activeSelf());
    Run(0.2f);
    EXPECT_EQ(scenes().activeSceneName(), "StoryTwo_Levels");
}

TEST_F(LevelSelectTest, PlayWithoutATapStartsTheFirstLevel) {
    // A stored level other than 0 is set first, so the 0 read afterwards shows that the old value
    // was overwritten and not taken as the selection.
    P::SetCurrentLevelOfStoryOne(7);
    root->SetActive(true);
    select->SelectStory(1);
    select->PlayLevel();
    EXPECT_EQ(P::GetCurrentLevelOfStoryOne(), 0);
    Run(0.2f);
    EXPECT_EQ(scenes().activeSceneName(), "StoryOne_Levels");
}

TEST_F(LevelSelectTest, SurvivalPlaysStraightFromTheChooser) {
    root->SetActive(true);
    // No call to `PlayLevel` follows: choosing 100 starts the load itself. Survival shares story
    // one's scene and stores level 10, just past the fixture's story one levels 0 to 9.
    select->SelectStory(100);
    EXPECT_EQ(P::GetMap(), 100);
    EXPECT_EQ(P::GetCurrentLevelOfStoryOne(), 10);
    EXPECT_TRUE(select->storySelection->activeSelf());
    Run(0.2f);
    EXPECT_EQ(scenes().activeSceneName(), "StoryOne_Levels");
}

TEST_F(LevelSelectTest, AnUnknownStoryValueDoesNothing) {
    P::SetSMap(1);
    root->SetActive(true);
    // 3 is none of the story values 1, 2 and 100. The map is stored as 1 beforehand, so a write of
    // 3 would show.
    select->SelectStory(3);
    EXPECT_EQ(P::GetMap(), 1);
    EXPECT_TRUE(select->storySelection->activeSelf());
}

TEST_F(LevelSelectTest, TheChooserShownAgainClosesTheStoryPanels) {
    root->SetActive(true);
    select->SelectStory(1);
    // The chooser is activated directly, without a call on `select`, so closing the panels has to
    // follow from the activation itself.
    select->storySelection->SetActive(true);
    EXPECT_FALSE(select->storyPanel_One->activeSelf());
    EXPECT_FALSE(select->sideBar->activeSelf());
}

TEST_F(LevelSelectTest, LoadingLabelHasNoSpaceBeforeThePercentSign) {
    EXPECT_EQ(LevelSelect::ProgressLabel(0.45f), "45%");
    root->SetActive(true);
    select->SelectStory(1);
    // The loading screen is kept past the scene change to read its last label.
    select->Loading->SetSurvivesSceneChange(true);
    // The handle is copied out because `select` goes away with the old scene, and its field could
    // not be read after that.
    const ls::Handle<ls::Text> label = select->loadingText;
    select->PlayLevel();
    const ls::Handle<LevelSelect> alive(select);
    // Stops as soon as the selection is destroyed by the scene change; the limit of 30 frames
    // keeps a load that never ends from hanging the test.
    for (int frame = 0; frame < 30 && alive; ++frame) app.RunFrame();
    EXPECT_EQ(scenes().activeSceneName(), "StoryOne_Levels");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "100%");
}

}  // namespace
}  // namespace game::test
