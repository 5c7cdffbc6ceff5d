// The shared dialogs: the message box and the panels it closes, the tutorial slideshow, the typer's
// timing, the rating prompt and the panel switches.

#include <vector>

#include "engine/platform/platform.h"
#include "game/menus/hide_game_object.h"
#include "game/menus/info_dialog.h"
#include "game/menus/on_off_manager.h"
#include "game/menus/rate_us.h"
#include "game/menus/text_typer.h"
#include "game/menus/tutorial.h"
#include "tests/game/menus/menus_fixture.h"

namespace game::test {
namespace {

class DialogsTest : public MenusFixture {
  protected:
    DialogsTest() {
        ls::GameObject* box = Make("infoDialoge");
        dialog = box->AddComponent<InfoDialog>();
        // The component sits on the box and the part that hides is a child, so the dialog stays
        // active and can be called while its menu is closed.
        menu = Make("infoDialogeMenu", box, false);
        dialog->infoDialogMenu = Handle(menu);
        dialog->infoText = Handle(MakeText("infoText", menu));
    }

    InfoDialog* dialog = nullptr;
    ls::GameObject* menu = nullptr;
};

// A single panel and a list of panels are remembered separately. A new list replaces the old list,
// a message without panels leaves both as they are, and dismissal closes what is remembered and
// forgets it.
TEST_F(DialogsTest, DismissingClosesTheBoxAndThePanelsRememberedSinceTheLastDismissal) {
    ls::GameObject* a = Make("a");
    ls::GameObject* b = Make("b");
    ls::GameObject* c = Make("c");
    ls::GameObject* d = Make("d");
    struct Case {
        const char* what;
        std::vector<std::function<void()>> shows;
        std::vector<ls::GameObject*> closed, open;
    };
    // The order counts, since one dialog runs through the whole table. The second case passes no
    // panel and expects a to stay open, which holds only if the first dismissal forgot it. With
    // {a, b} followed by {c}, c alone closes.
    const std::vector<Case> cases = {
        {"one extra panel", {[&] { dialog->ShowInformation("x", a); }}, {a}, {b, c, d}},
        {"no extra panel after one", {[&] { dialog->ShowInformation("x"); }}, {}, {a, b, c, d}},
        {"extra, then plain",
         {[&] { dialog->ShowInformation("x", a); }, [&] { dialog->ShowInformation("y"); }},
         {a},
         {b, c, d}},
        {"a list replaces a list",
         {[&] {
              dialog->ShowInformation("x", std::vector<ls::GameObject*>{a, b});
          },
          [&] { dialog->ShowInformation("y", std::vector<ls::GameObject*>{c}); }},
         {c},
         {a, b, d}},
        {"a panel and a list",
         {[&] { dialog->ShowInformation("x", d); },
          [&] {
              dialog->ShowInformation("y", std::vector<ls::GameObject*>{a, b});
          }},
         {a, b, d},
         {c}},
    };
    for (const Case& test : cases) {
        // Reopens the four panels, so that one found closed was closed by this case.
        for (auto* each : {a, b, c, d}) each->SetActive(true);
        for (const auto& show : test.shows) show();
        EXPECT_TRUE(menu->activeSelf()) << test.what;
        dialog->HideDialogs();
        EXPECT_FALSE(menu->activeSelf()) << test.what;
        for (auto* each : test.closed) EXPECT_FALSE(each->activeSelf()) << test.what << ": " << each->name();
        for (auto* each : test.open) EXPECT_TRUE(each->activeSelf()) << test.what << ": " << each->name();
    }
}

TEST_F(DialogsTest, ANewMessageReplacesTheText) {
    dialog->ShowInformation("No video found! Try again later.");
    dialog->ShowInformation("You received 100 coins");
    EXPECT_EQ(dialog->infoText->text, "You received 100 coins");
}

class TutorialTest : public MenusFixture {
  protected:
    Tutorial* Make3Pages(Tutorial::WhichTutorial type) {
        // Kept inactive while the type and pages are set, because the slideshow begins when the
        // object is activated.
        holder = Make("Tutorial", nullptr, false);
        auto* tutorial = holder->AddComponent<Tutorial>();
        tutorial->type = type;
        for (int i = 0; i < 3; ++i) pages.push_back(Make("Page" + std::to_string(i), holder));
        for (auto* page : pages) tutorial->tutorials.push_back(Handle(page));
        return tutorial;
    }
    int Shown() const {
        // Gives the index of the one visible page, -1 for none and -2 for several, so two pages
        // showing at once cannot pass as a valid page.
        int shown = -1;
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }

    ls::GameObject* holder = nullptr;
    std::vector<ls::GameObject*> pages;
};

TEST_F(TutorialTest, ThreePagesShowTwoSecondsEachThenStoreTheNextStepAndHide) {
    Make3Pages(Tutorial::WhichTutorial::LevelSelection);
    holder->SetActive(true);
    EXPECT_EQ(Shown(), 0);
    // The checks fall just either side of the changes: page 0 at 1.9 seconds, page 1 at 2.1, page
    // 2 at 4.1, still open at 5.9 and gone at 6.1. Three pages of two seconds make six.
    Run(1.9f);
    EXPECT_EQ(Shown(), 0);
    Run(0.2f);
    EXPECT_EQ(Shown(), 1);
    Run(2);
    EXPECT_EQ(Shown(), 2);
    // The step is stored at the end, not on reaching the last page, so leaving during that page
    // would lose it.
    EXPECT_EQ(P::GetTutorials(), 0);
    Run(1.8f);
    EXPECT_TRUE(holder->activeSelf());
    Run(0.2f);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(P::GetTutorials(), 3);
}

TEST_F(TutorialTest, LeftEarlyItStoresNothingAndStartsAgainAtTheFirstPage) {
    Make3Pages(Tutorial::WhichTutorial::WeaponSelection);
    holder->SetActive(true);
    // Three seconds is midway through the second page. The five that follow would carry it past
    // the end if it still counted while inactive.
    Run(3);
    holder->SetActive(false);
    Run(5);
    EXPECT_EQ(P::GetTutorials(), 0);
    holder->SetActive(true);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(TutorialTest, WithoutPagesItStoresItsTypeAtOnceAndStays) {
    holder = Make("Tutorial", nullptr, false);
    holder->AddComponent<Tutorial>()->type = Tutorial::WhichTutorial::GamePlay;
    holder->SetActive(true);
    EXPECT_EQ(P::GetTutorials(), 3);
    // Without pages there is no last page to time out, so the object stays active after the step
    // is stored.
    Run(5);
    EXPECT_TRUE(holder->activeSelf());
}

class TextTyperTest : public MenusFixture {
  protected:
    TextTyperTest() {
        ls::GameObject* holder = Make("Typer");
        label = holder->AddComponent<ls::Text>();
        typer = holder->AddComponent<TextTyper>();
        // The typer writes into a text on its own object, so switching the typer off must not
        // deactivate the object.
        typer->textt = Handle(label);
    }

    // Frames until the label holds `letters` characters, at most `limit` seconds.
    float SecondsUntil(std::size_t letters, float limit = 10) {
        // The time is counted from this call, not from StartTexting, and grows by one frame's
        // length per pass. The length compared is in bytes, which equals letters for plain ASCII
        // text. The limit ends the loop if typing stalls.
        float seconds = 0;
        while (label->text.size() < letters && seconds < limit) {
            app.RunFrame();
            seconds += 1.0f / static_cast<float>(ls::Time::TargetFrameRate());
        }
        return seconds;
    }

    ls::Text* label = nullptr;
    TextTyper* typer = nullptr;
};

TEST_F(TextTyperTest, TenLettersTakeTwoSecondsAfterHalfASecondAndTheTyperStopsChecking) {
    label->text = "old";
    typer->StartTexting("0123456789");
    EXPECT_EQ(label->text, "");
    const float first = SecondsUntil(1);
    EXPECT_NEAR(first, 0.5f, 0.02f);
    // The first letter is already there, so this measures the nine that remain: nine pauses of 0.2
    // seconds make 1.8.
    const float last = SecondsUntil(10);
    EXPECT_NEAR(last, 1.8f, 0.05f);
    EXPECT_EQ(label->text, "0123456789");
    // The typer stays enabled for about a second after the last letter: still on at 0.95, off by
    // 1.05.
    Run(0.95f);
    EXPECT_TRUE(typer->enabled());
    Run(0.1f);
    EXPECT_FALSE(typer->enabled());
    // Disabled, it still types when started again.
    typer->StartTexting("ab", 0.1f);
    EXPECT_NEAR(SecondsUntil(1), 0.1f, 0.02f);
    Run(0.3f);
    EXPECT_EQ(label->text, "ab");
}

TEST_F(TextTyperTest, StopKeepsWhatWasTypedButNotAPendingStart) {
    typer->StartTexting("abcdef", 0.1f);
    // With a delay of 0.1 and pauses of 0.2, letters fall at about 0.1, 0.3 and 0.5 seconds. Two
    // or three are typed by now, which the loose bounds below allow for.
    Run(0.5f);
    typer->Stop();
    const std::string typed = label->text;
    EXPECT_GE(typed.size(), 2u);
    EXPECT_LT(typed.size(), 6u);
    Run(2);
    EXPECT_EQ(label->text, typed);

    typer->StartTexting("xyz", 0.5f);
    // Stopping before the delay has run out does not cancel the start. The three letters would be
    // done at about 0.9 seconds, well inside the 1.5 allowed.
    typer->Stop();
    Run(1.5f);
    EXPECT_EQ(label->text, "xyz");
}

TEST_F(TextTyperTest, AccentedLettersAreTypedWhole) {
    typer->letterPause = 0.02f;
    // In UTF-8 the last letter takes two bytes, so typing byte by byte would show half a character
    // for one step. The delay of 0 puts the first letter in the next frame.
    typer->StartTexting("Zoë", 0);
    app.RunFrame();
    EXPECT_EQ(label->text, "Z");
    Run(0.2f);
    EXPECT_EQ(label->text, "Zoë");
}

TEST_F(MenusFixture, RatingOrDecliningStoresTheAnswerAndOnlyRatingOpensTheStore) {
    std::vector<std::string> opened;
    // Records the address instead of opening a browser and answers true, as if the link had
    // opened. The list is captured by reference, so it has to outlive the calls below.
    app.GetSubsystem<ls::Platform>().SetLinkOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    ls::GameObject* prompt = Make("RatePrompt", nullptr, false);
    auto* rate = prompt->AddComponent<RateUs>();
    // The two screens start the opposite way round from what is expected, so the checks after
    // opening show that the prompt itself switched them.
    rate->likeScreen = Handle(Make("likeScreen", prompt, false));
    rate->rateScreen = Handle(Make("rateScreen", prompt));
    prompt->SetActive(true);
    EXPECT_TRUE(rate->likeScreen->activeSelf());
    EXPECT_FALSE(rate->rateScreen->activeSelf());
    rate->SetRatePref();
    EXPECT_EQ(P::GetRateGame(), 3);
    EXPECT_TRUE(opened.empty());
    // Clears the answer, so that the 3 read next must come from RateUsButton and not from the call
    // before.
    P::SetRateGame(0);
    rate->RateUsButton();
    EXPECT_EQ(P::GetRateGame(), 3);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].starts_with("https://"));
    EXPECT_FALSE(prompt->activeSelf());
}

TEST_F(MenusFixture, PanelSwitchesShowAndHide) {
    ls::GameObject* holder = Make("Switches");
    auto* switches = holder->AddComponent<OnOffManager>();
    ls::GameObject* panel = Make("panel", nullptr, false);
    switches->offer = Handle(Make("offer"));
    switches->SetActive(panel);
    EXPECT_TRUE(panel->activeSelf());
    switches->SetFasle(panel);
    EXPECT_FALSE(panel->activeSelf());
    switches->HideOffer();
    EXPECT_FALSE(switches->offer->activeSelf());
    // Uses a separate object because HideThis deactivates the very object that carries the
    // component.
    ls::GameObject* self = Make("self");
    self->AddComponent<HideGameObject>()->HideThis();
    EXPECT_FALSE(self->activeSelf());
}

}  // namespace
}  // namespace game::test
