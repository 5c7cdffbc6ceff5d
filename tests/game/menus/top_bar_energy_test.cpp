// The top bar (name, cash, the hidden energy) and the energy clock's refill while the game was closed.

#include <charconv>

#include "engine/ui/button.h"
#include "game/menus/energy_bar.h"
#include "game/menus/top_bar_script.h"
#include "tests/game/menus/menus_fixture.h"

namespace game::test {
namespace {

// Checks the top bar's texts and its locked energy display, and the clock that credits energy for
// the time since a stored stamp. The clock tests write stamp and energy to the profile first, then
// add an EnergyBar, run frames and read both back. Stamps are decimal strings of 100-nanosecond
// ticks, so one minute is 60 times 10,000,000.
constexpr int64_t kTicksPerMinute = 600'000'000;

// Text that does not begin with a number leaves the result at 0, because from_chars does not touch
// its output on failure.
int64_t Ticks(const std::string& text) {
    int64_t ticks = 0;
    std::from_chars(text.data(), text.data() + text.size(), ticks);
    return ticks;
}

TEST_F(MenusFixture, TopBarShowsNameAndCashAndKeepsEnergyFullAndHidden) {
    P::SetCash(1234);
    P::SetPlayerName("Ace");
    // Below full on purpose, so that the 10 read after activation shows the bar filling it up.
    P::SetEnergy(4);
    ls::GameObject* bar = Make("topBar", nullptr, false);
    auto* top = bar->AddComponent<TopBarScript>();
    top->nameText = Handle(MakeText("nameText", bar));
    top->cashText = Handle(MakeText("cashText", bar));
    ls::GameObject* button = Make("EnergyButton", bar);
    button->AddComponent<ls::UiImage>();
    button->AddComponent<ls::Button>();
    top->energyBar = Handle(Make("energyBar", button)->AddComponent<ls::UiImage>());
    bar->SetActive(true);
    EXPECT_EQ(top->nameText->text, "Ace");
    EXPECT_EQ(top->cashText->text, "1234");
    EXPECT_EQ(P::GetEnergy(), 10);
    EXPECT_FALSE(top->energyBar->gameObject().activeSelf());
    EXPECT_FALSE(button->GetComponent<ls::Button>()->interactable());
    EXPECT_EQ(top->energyBar->fillAmount(), 1);
    // SetCash adds to the balance: 1234 and then -1 give 1233.
    P::SetCash(-1);
    TopBarScript::RefreshAll();
    EXPECT_EQ(top->cashText->text, "1233");
}

TEST(EnergyBarHours, WholeHoursAreTruncatedAndAClockSetBackReadsNegative) {
    constexpr uint64_t hour = 36'000'000'000;
    // One tick short of an hour still counts as 0.
    EXPECT_EQ(EnergyBar::HoursBetween(1000, 1000 + hour - 1), 0);
    EXPECT_EQ(EnergyBar::HoursBetween(1000, 1000 + 3 * hour), 3);
    // The arguments are unsigned, yet an end before the start has to give -2 and not a huge
    // wrapped number.
    EXPECT_EQ(EnergyBar::HoursBetween(1000 + 2 * hour, 1000), -2);
}

TEST_F(MenusFixture, EnergyGainedWhileClosedIsAddedAndStamped) {
    struct Case {
        int64_t minutesAgo;
        int32_t energyBefore, energyAfter;
        bool stamped;
    };
    const Case cases[] = {
        {180, 10, 10, true},  // full energy, three hours: still full, stamped
        {30, 10, 10, false},  // half an hour: nothing
        {180, 4, 7, true},    // three hours add three
        {660, 0, 10, true},   // more than ten hours fill it
        {-120, 5, 5, false},  // the clock was set back
    };
    for (const Case& c : cases) {
        // A negative minutesAgo puts the stamp in the future: -120 lies two hours ahead.
        const int64_t then = Ticks(P::NowAsTicks()) - c.minutesAgo * kTicksPerMinute;
        P::SetLastChestOpen(std::to_string(then));
        P::SetEnergy(c.energyBefore);
        *EnergyBar::instance = {};
        // The shared instance was emptied just above, so this round's clock does not take itself
        // for a duplicate.
        ls::GameObject* clock = Make("EnergyClock");
        clock->AddComponent<EnergyBar>();
        app.RunFrame();
        EXPECT_EQ(P::GetEnergy(), c.energyAfter) << c.minutesAgo;
        EXPECT_EQ(Ticks(P::GetLastChestOpen()) != then, c.stamped) << c.minutesAgo;
        app.DestroyImmediate(clock);
    }
}

TEST_F(MenusFixture, BelowFullTheClockAddsAUnitEveryIntervalAndOnlyOneClockRuns) {
    // Stamped with the present, so no closed time is credited and the rise from 8 comes from the
    // interval alone.
    P::SetLastChestOpen(P::NowAsTicks());
    P::SetEnergy(8);
    ls::GameObject* clock = Make("EnergyClock");
    auto* energy = clock->AddComponent<EnergyBar>();
    // An interval already over at every step, whatever the wall clock does meanwhile.
    energy->secondsToWait = -1;
    ls::GameObject* second = Make("EnergyClock");
    second->AddComponent<EnergyBar>();
    // A handle can be tested after its object is destroyed, where the raw pointer would dangle.
    const ls::Handle<ls::GameObject> duplicate(second);
    app.RunFrame();
    EXPECT_FALSE(duplicate) << "the second clock removes itself";
    EXPECT_TRUE(clock->survivesSceneChange());
    Run(0.5f);
    EXPECT_EQ(P::GetEnergy(), 10);
}

}  // namespace
}  // namespace game::test
