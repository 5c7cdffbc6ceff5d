// The failure screen of real levels says why the attempt failed: the time-out line alone when the clock
// ran out, the level's own reason when its rule failed it, also when the rule is a person it must spare.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/graphics.h"
#include "game/combat/damage_manager.h"
#include "game/flow/game_state_manager.h"
#include "game/profile/player_prefs_manager.h"
#include "tests/e2e/real_content.h"

namespace longshot {
namespace {

using P = game::PlayerPrefsManager;

class FailureScreen : public RealContent {
  protected:
    // Loads the level and starts play on it.
    game::GameStateManager& Play(int32_t map, int32_t level) {
        P::SetSMap(map);
        if (map == 1)
            P::SetCurrentLevelOfStoryOne(level);
        else
            P::SetCurrentLevelOfStoryTwo(level);
        Load(map == 1 ? "StoryOne_Levels" : "StoryTwo_Levels");
        game::GameStateManager* gsm = game::GameStateManager::instance->Get();
        EXPECT_NE(gsm, nullptr);
        gsm->OkButton();
        app.RunFrame();
        return *gsm;
    }

    // The lines the failure screen shows.
    static std::vector<std::string> Shown(const game::GameStateManager& gsm) {
        std::vector<std::string> lines;
        for (ls::Text* text : gsm.levelFailScreen->GetComponentsInChildren<ls::Text>(false))
            if (text->isActiveAndEnabled() && !text->text.empty()) lines.push_back(text->text);
        return lines;
    }

    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(FailureScreen, ATimeOutShowsTheTimeOutAlone) {
    struct Level {
        int32_t map, level;
        const char* reason;
    };
    for (const Level l : {Level{1, 0, "An innocent is down. The gunman walks free."},
                          Level{1, 2, "You hit a bystander."}, Level{2, 1, "You shot a shopper."}}) {
        SCOPED_TRACE(testing::Message() << "story " << l.map << " level " << l.level);
        game::GameStateManager& gsm = Play(l.map, l.level);
        gsm.useTimeLimit = true;
        gsm.minutes = 0;
        gsm.seconds = 0.2f;
        app.RunFrames(30);
        ASSERT_TRUE(gsm.levelFailScreen->activeSelf());
        const std::vector<std::string> lines = Shown(gsm);
        EXPECT_TRUE(Has(lines, "you missed your shot!"));
        EXPECT_FALSE(Has(lines, l.reason)) << "the rule's reason is not why the attempt failed";
    }
}

TEST_F(FailureScreen, ALevelFailedByItsRuleShowsItsReasonWithoutTheTimeOut) {
    game::GameStateManager& gsm = Play(1, 2);
    gsm.LevelFailed();
    app.RunFrame();
    const std::vector<std::string> lines = Shown(gsm);
    EXPECT_TRUE(Has(lines, "You hit a bystander."));
    EXPECT_FALSE(Has(lines, "you missed your shot!"));
}

// The target registry fails an innocent's or an officer's death after 3 s; where the level's own reason
// names that death, the level's rule fails it first.
TEST_F(FailureScreen, ShootingAPersonTheLevelMustSpareFailsItByItsRuleWithItsReason) {
    struct Spared {
        int32_t map, level;
        const char* person;
        float delay;
        const char* reason;
    };
    for (const Spared s : {Spared{1, 0, "TerraceHostage", 2, "An innocent is down. The gunman walks free."},
                           Spared{1, 2, "Shopper", 2, "You hit a bystander."},
                           Spared{1, 7, "Officer1", 1, "An officer went down."},
                           Spared{2, 0, "Officer", 1, "The officer went down."},
                           Spared{2, 2, "Hostage", 2, "The hostage is dead."},
                           Spared{2, 11, "OfficerFour", 1, "An officer went down."}}) {
        SCOPED_TRACE(testing::Message() << "story " << s.map << " level " << s.level << " " << s.person);
        game::GameStateManager& gsm = Play(s.map, s.level);
        auto* person = Object(s.person).GetComponent<game::DamageManager>();
        ASSERT_NE(person, nullptr);
        person->ApplyDamage(1000, ls::kVec3Zero, nullptr, 50, 1);
        app.RunFrame();
        const float start = ls::Time::GameTime();
        while (!gsm.levelFailScreen->activeSelf() && ls::Time::GameTime() - start < 5) app.RunFrame();
        ASSERT_TRUE(gsm.levelFailScreen->activeSelf());
        EXPECT_NEAR(ls::Time::GameTime() - start, s.delay, 0.1f);
        EXPECT_TRUE(Has(Shown(gsm), s.reason));
        ls::Time::SetTimeScale(1);
    }
}

}  // namespace
}  // namespace longshot
