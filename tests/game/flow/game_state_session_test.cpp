// The gameplay scene's controller as the session's listener: what each reported failure shows, and a
// session with no controller to hear it.

#include "game/effects/coin_counter.h"
#include "game/session/level_session.h"
#include "tests/game/flow/gameplay_fixture.h"

namespace game::test {
namespace {

class SessionTest : public GameplayFixture {};

TEST_F(SessionTest, AStatedReasonHidesTheHudAndShowsItsLineAnUnstatedOneLeavesBoth) {
    StartLevel(1, 1, false, 0, 59);
    struct Case {
        FailReason reason;
        const char* line;
    };
    const Case cases[] = {
        {FailReason::InnocentKilled, "AN INNOCENT HAS BEEN KILLED!"},
        {FailReason::PolicemanKilled, "A Policeman has been killed!"},
        {FailReason::VestHit, "Dont shoot on the vest"},
        {FailReason::PlayerDied, "You Died!"},
        {FailReason::Unstated, nullptr},
    };
    for (const Case& c : cases) {
        // Puts the HUD back and clears the line before the next report, since the cases share one
        // controller. Without this the Unstated case, which runs last, would find the HUD still
        // hidden and "You Died!" still showing.
        gsm->gameplayScreen->SetActive(true);
        gsm->HideKillingInfo();
        // No frame runs inside the loop, so the delay of 3 cannot run out and the fail screen is
        // still hidden when it is checked.
        LevelSession::Fail(3, c.reason);
        ls::Text& line = *gsm->killingInfoText;
        if (c.line) {
            EXPECT_FALSE(gsm->gameplayScreen->activeSelf()) << c.line;
            EXPECT_TRUE(line.gameObject().activeSelf()) << c.line;
            EXPECT_EQ(line.text, c.line);
        } else {
            EXPECT_TRUE(gsm->gameplayScreen->activeSelf()) << "an unstated failure leaves the HUD";
            EXPECT_FALSE(line.gameObject().activeSelf()) << "and shows no line";
        }
        EXPECT_FALSE(gsm->levelFailScreen->activeSelf()) << "the result waits for its delay";
    }
}

TEST_F(SessionTest, WithTheControllerGoneReportsAreUnheardAndTheQuestionsReadClosed) {
    StartLevel(1, 1, false, 0, 59);
    gsm->timeCheck = true;
    // Asked while the controller is alive, so the closed answers further down can be put down to
    // its absence.
    EXPECT_TRUE(LevelSession::OutcomeOpen());
    EXPECT_EQ(LevelSession::Reward(), 150) << "story one's level 1";

    ls::Destroy(holder);
    // The destruction has to be carried out before the subscribers are counted, hence the frame.
    app.RunFrame();
    EXPECT_EQ(LevelSession::outcome->subscriberCount(), 0u);
    EXPECT_FALSE(LevelSession::OutcomeOpen());
    EXPECT_FALSE(LevelSession::Reward().has_value());
    // Neither report has an expectation of its own: this step passes if both return with nobody
    // subscribed.
    LevelSession::CompleteNow();
    LevelSession::Fail(2, FailReason::PlayerDied);

    auto* counter = ls::GameObject::Create("Coins")->AddComponent<CoinCounter>();
    // Set before the counter's first frame, so a counter that restarted from zero would show up in
    // the check below.
    counter->coinCount = 40;
    app.RunFrame();
    EXPECT_EQ(counter->coinCount, 40) << "no reward to count up to: the authored count stays";
}

}  // namespace
}  // namespace game::test
