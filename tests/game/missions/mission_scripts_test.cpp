// Every story mission script: the order of its conditions, its once-flags, the outcome and the delay
// each condition asks for, its fire-button and vehicle steps, and its public failure operations.

#include <gtest/gtest.h>

#include "engine/core/event_list.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/combat/enemy_manager.h"
#include "game/flow/level_manager.h"
#include "game/missions/mission.h"
#include "tests/game/missions/mission_fixture.h"
#include "tests/test_case_name.h"

namespace game {
namespace {

// Runs the mission scripts through the fixture and reads from the game state manager what they
// asked for. The table-driven suites build a level with Script(), kill characters, drain police
// bars or call an operation, run frames, and then compare the pending LevelCompleted and
// LevelFailed requests, the screen that shows and the game time it took. The single tests cover
// what a table row cannot express, such as removed bodies, unset references, the fire button and
// vehicles. Script() fills the maps of characters, bars and movers, so it has to run before they
// are read, while kinds and numbers have to be set before it.
enum class Result { None, Complete, Fail };

// A step happens in one frame: "enemy1 enemy2" die (by body shots), "head:enemy1" dies by a
// headshot, "drain:police1Slider" runs a police bar down to 0.
struct ScriptCase {
    const char* script;
    // Names must be spelled exactly as the script's fields are ("civialianTwo"), because they are
    // looked up with at(), which throws on an unknown key.
    std::vector<const char*> steps;
    // Whether LevelCompleted is pending right after the last step. It is independent of `fails`:
    // both are true when the script asks for both outcomes.
    bool completes;
    bool fails;
    // None skips the timing check. Some rows use it although a request is pending, because they
    // are only about which outcome was asked for.
    Result first;  // the screen that shows first
    float delay;   // its delay after the first request
};

// Lets gtest print a failing row readably, for example "LevelTwoA: [police1] [enemy1]".
std::ostream& operator<<(std::ostream& out, const ScriptCase& c) {
    out << c.script << ":";
    for (const char* step : c.steps) out << " [" << step << "]";
    return out;
}

class ScriptTest : public test::MissionFixture, public testing::WithParamInterface<ScriptCase> {
  protected:
    // Applies every part of the step before running a single frame, so the script meets all the
    // changes in the same look. That is what lets a row test which condition comes first.
    void Step(const std::string& step) {
        std::istringstream in(step);
        for (std::string part; in >> part;) {
            // rfind with position 0 is a "starts with" test, and the substr offset is the prefix
            // length: 5 for "head:", 6 for "drain:".
            if (part.rfind("head:", 0) == 0)
                Kill(part.substr(5), true);
            else if (part.rfind("drain:", 0) == 0)
                bars.at(part.substr(6))->SetValue(0);
            else
                Kill(part);
        }
        app.RunFrame();
    }
};

// Plays the row's steps, compares the pending requests, waits for the first result screen, and
// finally checks that the still-true conditions ask for nothing more.
TEST_P(ScriptTest, AsksForItsOutcomesInOrderAndOnlyOnce) {
    const ScriptCase& c = GetParam();
    Script(c.script);
    // Negative means that no request has been seen yet.
    float requestedAt = -1;
    for (const char* step : c.steps) {
        Step(step);
        // Keeps only the first request's time, read just after the frame in which the script
        // asked. For LevelOne with "enemy" then "hostage", completion is asked for first and
        // failure one frame later, so the failure screen is due 2 s plus one frame after this
        // time, which the 1.5 frame allowance below covers.
        if (requestedAt < 0 && (CompletionRequested() || FailureRequested()))
            requestedAt = ls::Time::GameTime();
    }
    // Has to be read before waiting for the screen, while the requests are still pending.
    EXPECT_EQ(CompletionRequested(), c.completes);
    EXPECT_EQ(FailureRequested(), c.fails);

    if (c.first != Result::None) {
        const bool completed = TimeToResult().second;
        // Measured from the first request and not with TimeToResult's own seconds, which start
        // only after the last step.
        const float seconds = ls::Time::GameTime() - requestedAt;
        EXPECT_EQ(completed, c.first == Result::Complete);
        // The result frame's time is cut short where the result screen freezes time.
        EXPECT_GE(seconds, c.delay - Frame());
        EXPECT_LE(seconds, c.delay + Frame() * 1.5f);
    }
    // The flags hold: nothing is asked for again.
    gsm->CancelInvoke();
    // Game time has to run again for the next frame to be an ordinary one for the script.
    ls::Time::SetTimeScale(1);
    // The dead are still dead and the drained bars still empty here, so a script that kept no flag
    // would ask again in this frame.
    app.RunFrame();
    EXPECT_FALSE(CompletionRequested());
    EXPECT_FALSE(FailureRequested());
}

constexpr Result C = Result::Complete, F = Result::Fail, N = Result::None;

// Rows that differ only in their grouping pin down the order of the conditions. LevelTwoA with
// "enemy1 police1" has both conditions true in one frame and asks for completion alone, while
// "police1", "enemy1" asks for failure first and then never for completion. In LevelFour and
// LevelTen the enemies need "head:", since a body shot that kills one is itself a failure.
INSTANTIATE_TEST_SUITE_P(
    StoryScripts, ScriptTest,
    testing::Values(
        ScriptCase{"LevelOne", {"enemy"}, true, false, C, 2.5f},
        ScriptCase{"LevelOne", {"hostage"}, false, true, F, 2},
        ScriptCase{"LevelOne", {"enemy", "hostage"}, true, true, F, 2},  // separate flags: both asked for
        ScriptCase{"LevelTwo", {"enemy"}, true, false, C, 2.5f},
        ScriptCase{"LevelTwoA", {"enemy1"}, true, false, C, 2},
        ScriptCase{"LevelTwoA", {"police1"}, false, true, F, 1},
        ScriptCase{"LevelTwoA", {"drain:police1Slider"}, false, true, F, 1},
        ScriptCase{"LevelTwoA", {"enemy1 police1"}, true, false, C, 2},  // the enemy is tested first
        ScriptCase{"LevelTwoA", {"police1", "enemy1"}, false, true, N, 0},
        ScriptCase{"LevelThree", {"enemyOne"}, false, false, N, 0},
        ScriptCase{"LevelThree", {"enemyOne enemyTwo"}, true, false, C, 2},
        ScriptCase{"LevelThree", {"civialianTwo"}, false, true, F, 2},
        ScriptCase{"LevelThree", {"enemyOne enemyTwo civialianOne"}, true, false, C, 2},
        ScriptCase{"LevelFour", {"head:enemy"}, true, false, C, 2},
        ScriptCase{"LevelFour", {"enemy"}, false, true, F, 2},
        ScriptCase{"LevelFour", {"civilianThree"}, false, true, F, 2},
        ScriptCase{"LevelFour", {"civilianOne head:enemy"}, false, true, F, 2},  // the civilians come first
        ScriptCase{"LevelFourA", {"enemy"}, true, false, C, 2.5f},
        ScriptCase{"LevelFourA", {"hostage"}, false, true, F, 2},
        ScriptCase{"LevelFourA", {"police"}, false, true, F, 2},
        ScriptCase{"LevelFourA", {"enemy", "police"}, true, true, F, 2},
        ScriptCase{"LevelFive", {"enemy"}, true, false, C, 2},
        ScriptCase{"LevelFive", {"civialianOne"}, false, true, F, 1.5f},
        ScriptCase{"LevelFive", {"civialianTwo", "enemy"}, false, true, N, 0},
        ScriptCase{"LevelFiveA", {"enemy", "civilian"}, true, true, C, 2},
        ScriptCase{"LevelFiveA", {"civilian"}, false, true, F, 2},
        ScriptCase{"LevelSix", {"enemy"}, true, false, C, 2},
        ScriptCase{"LevelSixA", {"enemy1"}, false, false, N, 0},
        ScriptCase{"LevelSixA", {"enemy1 enemy2"}, true, false, C, 2},
        ScriptCase{"LevelSeven", {"enemy1 enemy2", "enemy3"}, true, false, C, 2},
        ScriptCase{"LevelSeven", {"civilian1"}, false, true, F, 1.2f},
        ScriptCase{"LevelSeven", {"civilian2", "enemy1 enemy2 enemy3"}, false, true, N, 0},
        ScriptCase{"LevelEight", {"enemy1"}, false, false, N, 0},
        ScriptCase{"LevelEight", {"enemy1 enemy2"}, true, false, C, 2},
        ScriptCase{"LevelEight", {"police2"}, false, true, F, 1},
        ScriptCase{"LevelEight", {"drain:police2Slider"}, false, true, F, 1},
        ScriptCase{"LevelNine", {"enemy2", "enemy1"}, true, false, C, 2},
        ScriptCase{"LevelTen", {"head:enemy1", "head:enemy3", "head:enemy2"}, true, false, C, 2},
        ScriptCase{"LevelTen", {"head:enemy1", "head:enemy2", "enemy3"}, false, true, F, 2},
        ScriptCase{"LevelTen", {"enemy2"}, false, true, F, 2},
        ScriptCase{"LevelEleven", {"enemy1 enemy2"}, false, false, N, 0},
        ScriptCase{"LevelEleven", {"enemy1 enemy2 enemy3"}, true, false, C, 2},
        ScriptCase{"LevelTwelve", {"enemy1", "enemy2"}, true, false, C, 2},
        ScriptCase{"LevelThirteen", {"enemy1 enemy2 enemy3"}, false, false, N, 0},
        ScriptCase{"LevelThirteen", {"enemy1 enemy2 enemy3 enemy4"}, true, false, C, 2},
        ScriptCase{"LevelThirteen", {"police3"}, false, true, F, 1},
        ScriptCase{"LevelThirteen", {"drain:police4Slider"}, false, true, F, 1},
        ScriptCase{"LevelFourteen", {"enemy1", "enemy3 enemy4"}, true, false, C, 2},
        ScriptCase{"LevelFourteen", {"enemy3 enemy4"}, false, false, N, 0},
        ScriptCase{"LevelFifteen", {"enemy1 enemy2 enemy3 enemy4"}, false, false, N, 0},
        ScriptCase{"LevelFifteen", {"enemy enemy1 enemy2 enemy3 enemy4"}, true, false, C, 2}),
    // The script, then each step: "LevelTwoA_Enemy1Police1" dies in one frame, "LevelTwoA_Police1_Enemy1" in
    // two.
    [](const testing::TestParamInfo<ScriptCase>& info) {
        // gtest needs a unique name for each row of the suite, so two rows with the same script
        // and the same steps would clash.
        std::string name = info.param.script;
        for (const char* step : info.param.steps) name += "_" + ls::test::CaseName(step);
        return name;
    });

// Base of the single tests; it adds only the fire button to the mission fixture.
class MissionScriptTest : public test::MissionFixture {
  protected:
    /// Holds the fire button for that many frames, then lets go for one.
    void HoldFire(int frames) {
        // The button stays down until it is released, so HoldFire(1) takes two frames: one
        // pressed, one released. The released frame makes the next call a new press.
        ls::Input().SetButton("Fire1", true);
        app.RunFrames(frames);
        ls::Input().SetButton("Fire1", false);
        app.RunFrame();
    }
};

TEST_F(MissionScriptTest, AnEnemyWhoseBodyIsGoneBeforeTheScriptLooksAtHimStillCountsAsDead) {
    // The market's third pickpocket falls first; his living body goes a second later, while the script
    // still stops at the first, alive, before it reaches him.
    Script("LevelSeven");
    app.RunFrame();
    Kill("enemy3");
    app.RunFrame();
    // From here on there is no DamageManager of his left to read isDead from, so the script must
    // already have taken note of the death or count a vanished character as dead.
    ls::Destroy(&characters.at("enemy3")->gameObject());
    app.RunFrames(2);
    Kill("enemy1 enemy2");
    app.RunFrame();
    EXPECT_TRUE(CompletionRequested());
}

// Two rules compete for the same death: the mission's failure after 2 s and the registry's
// completion after 4 s, which is due because its last enemy fell.
TEST_F(MissionScriptTest, BodyShotOnTheHeadshotOnlyGunmanFailsAheadOfTheRegistrysCompletion) {
    // Made before Script so that the registry is already there when the characters come into play.
    auto* registry = ls::GameObject::Create("Enemies")->AddComponent<EnemyManager>();
    // Script makes the characters with the kinds found here, and one without an entry stays an
    // Enemy. With the three civilians marked, the gunman is the only enemy registered.
    for (const char* civilian : {"civilianOne", "civilianTwo", "civilianThree"})
        kinds[civilian] = NPCType::Civilian;
    Script("LevelFour");
    ASSERT_EQ(registry->currentEnemies.size(), 1u);
    DamageManager* gunman = characters.at("enemy");
    // Goes through ApplyDamage because Kill only sets flags on the character, and here the
    // registry has to learn of the death as well.
    gunman->ApplyDamage(100, ls::kVec3Zero, nullptr, 80, 1);
    gunman->ShotDetector(false);
    app.RunFrame();
    EXPECT_TRUE(gunman->isDead);
    EXPECT_TRUE(registry->currentEnemies.empty()) << "the registry's completion is due after 4 s";
    const auto [seconds, completed] = TimeToResult();
    EXPECT_FALSE(completed);
    // A result near 2 s can only be the mission's, since the registry's would come at 4 s.
    EXPECT_NEAR(seconds, 2.0f, Frame() * 1.5f);
}

struct InnocentCase {
    const char* script;
    // Field name in the script, which is also the key into kinds and characters.
    const char* person;
    NPCType kind;
    // Shorter than the registry's own 3 s in every row, so the time alone tells which rule ended
    // the level.
    float delay;
};

// gtest finds this by argument-dependent lookup and uses it to print the parameter.
void PrintTo(const InnocentCase& c, std::ostream* out) { *out << c.script << " " << c.person; }

class InnocentDeathTest : public test::MissionFixture, public testing::WithParamInterface<InnocentCase> {};

// The registry fails such a death after 3 s on its own; the mission's rule comes first.
TEST_P(InnocentDeathTest, ACivilianOrAnOfficerKilledByAShotFailsByTheMissionsRule) {
    // The registry and the person's kind both have to be in place before Script creates the
    // characters.
    const InnocentCase& c = GetParam();
    ls::GameObject::Create("Enemies")->AddComponent<EnemyManager>();
    kinds[c.person] = c.kind;
    Script(c.script);
    DamageManager* person = characters.at(c.person);
    person->ApplyDamage(100, ls::kVec3Zero, nullptr, 80, 1);
    app.RunFrame();
    // As the flag stays false for these kinds, the failure below cannot come from isDead; the
    // mission has to notice the death another way.
    EXPECT_FALSE(person->isDead) << "only an enemy's death sets it";
    const auto [seconds, completed] = TimeToResult();
    EXPECT_FALSE(completed);
    EXPECT_NEAR(seconds, c.delay, Frame() * 1.5f);
}

// The delays equal those of the same scripts' civilian and police rows in StoryScripts, where Kill
// sets the flag directly. Both ways of dying lead to the same rule.
INSTANTIATE_TEST_SUITE_P(Kinds, InnocentDeathTest,
                         testing::Values(InnocentCase{"LevelOne", "hostage", NPCType::Civilian, 2},
                                         InnocentCase{"LevelThree", "civialianTwo", NPCType::Civilian, 2},
                                         InnocentCase{"LevelEight", "police1", NPCType::Police, 1},
                                         InnocentCase{"LevelThirteen", "police4", NPCType::Police, 1}),
                         [](const testing::TestParamInfo<InnocentCase>& info) {
                             return ls::test::CaseName(std::string(info.param.script) + " " +
                                                       info.param.person);
                         });

// The fixture gives each character a switched-off animator with "finished" at 0, so an enabled one
// with the bool set must be the script's doing. The dead enemy's animator has to stay off.
TEST_F(MissionScriptTest, ThePartnerTakesTheFinishPose) {
    Script("LevelOne");
    ls::Animator* hostage = characters.at("hostage")->GetComponent<ls::Animator>();
    Kill("enemy");
    app.RunFrame();
    EXPECT_TRUE(hostage->enabled());
    EXPECT_TRUE(hostage->GetBool("finished"));
    EXPECT_FALSE(characters.at("enemy")->GetComponent<ls::Animator>()->enabled());
}

TEST_F(MissionScriptTest, ACharacterWhoseRagdollDeathRemovedHimStillCountsAsDead) {
    Script("LevelSixA");
    Kill("enemy1");
    app.RunFrame();
    ls::Destroy(&characters.at("enemy1")->gameObject());
    // Two seconds of frames with the first man gone and the second alive, so the script looks at
    // the missing character many times before the last death.
    RunSeconds(2);
    Kill("enemy2");
    app.RunFrame();
    EXPECT_TRUE(CompletionRequested());
}

// Adds the component by hand, because Script() would fill the enemy field.
TEST_F(MissionScriptTest, AnUnsetCharacterIsLoggedOnceAndNeverCountsAsDead) {
    ls::LogCapture log;
    auto* level = ls::GameObject::Create("Street");
    level->AddComponent(*ls::FindComponentType("LevelTwo"));
    // Runs many frames, so a message repeated on each look would show up as extra lines.
    RunSeconds(1);
    std::vector<std::string> lines;
    // Keeps only lines that begin with the object's name, so that messages from elsewhere don't
    // disturb the comparison.
    for (const std::string& line : log.lines)
        if (line.rfind("Street", 0) == 0) lines.push_back(line);
    EXPECT_EQ(lines, std::vector<std::string>{"Street: enemy of LevelTwo is not set"});
    EXPECT_FALSE(CompletionRequested());
}

TEST_F(MissionScriptTest, AnUnsetEntryOfAMissionsListIsLoggedByItsPlace) {
    ls::LogCapture log;
    auto* level = ls::GameObject::Create("Street");
    // Inactive while the lists are filled, so the mission wakes with its entries in place.
    level->SetActive(false);
    auto* mission = level->AddComponent<Mission>();
    // The set target is entry 0 and the empty one entry 1, which is why the message names
    // targets[1].
    mission->targets = {Watched(Character("gunman")), Watched()};
    // A vehicle entry with nothing filled in, reported as vehicles[0].mover.
    mission->vehicles.push_back({});
    level->SetActive(true);
    app.RunFrame();
    // With the only real target dead, the unset entry is all that stands between the mission and
    // completion.
    Kill("gunman");
    RunSeconds(1);
    std::vector<std::string> lines;
    for (const std::string& line : log.lines)
        if (line.rfind("Street", 0) == 0) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"Street: targets[1] of Mission is not set",
                                               "Street: vehicles[0].mover of Mission is not set"}));
    EXPECT_FALSE(CompletionRequested()) << "an unset target never counts as dead";
}

TEST_F(MissionScriptTest, CarLevelsFirstShotHurriesTheGunmanAndTheCarOnce) {
    Script("LevelSix");
    HoldFire(1);
    EXPECT_EQ(MoverOf("enemy")->speed, 3.0f);
    EXPECT_EQ(movers.at("enemyCar")->speed, 18.0f);
    // Puts both speeds back to 1, so that a second hurry would be visible after the next press.
    MoverOf("enemy")->ChangeSpeed(1);
    movers.at("enemyCar")->ChangeSpeed(1);
    // Covers both a new press and a long hold; neither may change the speeds again.
    HoldFire(30);
    EXPECT_EQ(MoverOf("enemy")->speed, 1.0f);
    EXPECT_EQ(movers.at("enemyCar")->speed, 1.0f);
}

TEST_F(MissionScriptTest, RunnersLevelFirstShotSetsTheirRunningSpeedOnce) {
    // Has to be set before Script, which copies the value into the float field of that name.
    numbers["runningSpeed"] = 7;
    Script("LevelSeven");
    HoldFire(1);
    for (const char* enemy : {"enemy1", "enemy2", "enemy3"}) EXPECT_EQ(MoverOf(enemy)->speed, 7.0f) << enemy;
    // Still the fixture's starting speed: the shot hurries the enemies and leaves this civilian
    // alone.
    EXPECT_EQ(MoverOf("civilian1")->speed, 1.0f);
    MoverOf("enemy1")->ChangeSpeed(1);
    HoldFire(5);
    EXPECT_EQ(MoverOf("enemy1")->speed, 1.0f);
}

TEST_F(MissionScriptTest, TwoRunnersSetOffAtTheFirstShot) {
    Script("LevelNine");
    // The fixture never starts its movers, so the movement seen after the shot comes from the
    // script.
    EXPECT_FALSE(movers.at("enemy1Spline")->isMoving());
    HoldFire(1);
    EXPECT_TRUE(movers.at("enemy1Spline")->isMoving());
    EXPECT_TRUE(movers.at("enemy2Spline")->isMoving());
}

TEST_F(MissionScriptTest, FiveRunnersRunAtThreeFromTheFirstShot) {
    // No number is given here and the fixture starts everyone at 1, so the 3 comes from the script
    // itself.
    Script("LevelFifteen");
    HoldFire(1);
    for (const char* enemy : {"enemy", "enemy1", "enemy2", "enemy3", "enemy4"})
        EXPECT_EQ(MoverOf(enemy)->speed, 3.0f);
}

TEST_F(MissionScriptTest, BusAndHelicopterStopWithTheirGunmen) {
    Script("LevelFourteen");
    // Started by hand, since movers stand still at first and a stop could not be seen otherwise.
    for (const char* vehicle : {"bus", "helicopter"}) movers.at(vehicle)->StartMove();
    Kill("enemy1");
    app.RunFrame();
    // The helicopter depends on enemy1 alone, while the bus stops only when both enemy3 and enemy4
    // are dead.
    EXPECT_FALSE(movers.at("helicopter")->isMoving());
    EXPECT_TRUE(movers.at("bus")->isMoving());
    Kill("enemy3");
    app.RunFrame();
    EXPECT_TRUE(movers.at("bus")->isMoving());
    Kill("enemy4");
    app.RunFrame();
    EXPECT_FALSE(movers.at("bus")->isMoving());
}

struct FailOperation {
    // Serves twice: as the type to build and as the component name that the operation is called
    // on.
    const char* script;
    // The registered name differs between scripts, either "LevelFail" or "LevelFailed".
    const char* operation;
    float delay;  // 0: at once
};

void PrintTo(const FailOperation& c, std::ostream* out) { *out << c.script << " " << c.operation; }

class FailOperationTest : public test::MissionFixture, public testing::WithParamInterface<FailOperation> {};

TEST_P(FailOperationTest, FailsAfterItsDelay) {
    const FailOperation& c = GetParam();
    ls::Component* script = Script(c.script);
    // Calls by name, as a scene event does. The assertion ends the test if the call isn't
    // accepted, before any time is measured.
    ASSERT_TRUE(ls::CallOperation(script->gameObject(), c.script, c.operation, {}));
    // For an immediate failure the screen must be up before another frame runs, so there is
    // nothing to wait for.
    if (c.delay == 0) {
        EXPECT_TRUE(gsm->levelFailScreen->activeSelf());
        return;
    }
    const auto [seconds, completed] = TimeToResult();
    EXPECT_FALSE(completed);
    EXPECT_NEAR(seconds, c.delay, Frame() * 1.5f);
}

INSTANTIATE_TEST_SUITE_P(
    SceneEvents, FailOperationTest,
    testing::Values(FailOperation{"LevelFour", "LevelFail", 1}, FailOperation{"LevelSix", "LevelFail", 0},
                    FailOperation{"LevelSeven", "LevelFail", 0}, FailOperation{"LevelNine", "LevelFail", 2},
                    FailOperation{"LevelTen", "LevelFail", 1}, FailOperation{"LevelFifteen", "LevelFail", 1},
                    FailOperation{"LevelSixA", "LevelFailed", 0},
                    FailOperation{"LevelEleven", "LevelFailed", 0},
                    FailOperation{"LevelTwelve", "LevelFailed", 0},
                    FailOperation{"LevelFourteen", "LevelFailed", 0}),
    [](const testing::TestParamInfo<FailOperation>& info) {
        return ls::test::CaseName(std::string(info.param.script) + " " + info.param.operation);
    });

// A level without a script fails when its getaway reaches the end of its road: the path's waypoint
// event calls the level's own LevelManager, with a whole number of seconds as authored.
TEST_F(MissionScriptTest, AWaypointEventFailsTheLevelThroughItsLevelManager) {
    auto* level = ls::GameObject::Create("Level4");
    // The object is never activated again, so the operation has to work on a LevelManager that is
    // not in play, its delay included.
    level->SetActive(false);
    level->AddComponent<LevelManager>();
    // The argument is passed explicitly as a 32-bit integer, so the operation has to accept a
    // whole number for its delay.
    ASSERT_TRUE(ls::CallOperation(*level, "LevelManager", "LevelFail", ls::Argument(int32_t{2})));
    const auto [seconds, completed] = TimeToResult();
    EXPECT_FALSE(completed);
    EXPECT_NEAR(seconds, 2, Frame() * 1.5f);
}

}  // namespace
}  // namespace game
