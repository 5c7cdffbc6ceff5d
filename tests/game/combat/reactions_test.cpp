// The characters that react to the player's fire or to an enemy's death: the crowd's one scream, the
// runner who speeds up, sets off and resumes, and the character with one action; their subscription
// ends with their object's first deactivation.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/virtual_device.h"
#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "engine/paths/path.h"
#include "game/combat/action_after_bullet.h"
#include "game/combat/enemy_manager.h"
#include "game/combat/people_shouting.h"
#include "game/combat/register_combat.h"
#include "game/combat/run_when_bullet_fire.h"
#include "game/profile/player_prefs_manager.h"
#include "game/session/level_session.h"

namespace game {
namespace {

/// Stands in for what a scene binds to the runner's event.
class Listener : public ls::Component {
  public:
    int calls = 0;
    // Registers Count under a name, because the runner's event is bound to an object and a string
    // and finds the method through it.
    void Describe(ls::Schema& s) { s.Operation("Count", &Listener::Count); }
    void Count() { ++calls; }
};

// The route runs straight along z from the origin, so a walker's z is the distance he has covered.
// The tests build a character, let a frame pass where its subscription needs one, then raise a
// trigger by hand and look at the mover or the recorded sounds.
class ReactionTest : public ::testing::Test {
  protected:
    ReactionTest() : recording(ls::UseRecordingAudio()) {
        RegisterCombatTypes();
        ls::RegisterPathComponents();
        route = ls::GameObject::Create("Route")->AddComponent<ls::Path>();
        route->points = {ls::Vec3(0, 0, 0), ls::Vec3(0, 0, 100)};
    }
    /// An inactive object with a path mover on the route, set to move on its first frame.
    ls::GameObject* Walker(const char* name) {
        // The object is returned inactive, so that a test can add the reaction and set its fields
        // first. The test must activate it itself.
        auto* o = ls::GameObject::Create(name);
        o->SetActive(false);
        auto* mover = o->AddComponent<ls::PathMover>();
        mover->path = ls::Handle<ls::Path>(route);
        mover->speed = 1;
        mover->moveOnStart = true;
        return o;
    }
    // Raises the event with no character behind it. It reaches whoever is subscribed at this
    // moment, and the reactions checked right after a call have already happened when it returns.
    static void EnemyDies() { EnemyManager::onEnemyDead->Raise(); }
    static void RifleFires() { LevelSession::shotFired->Raise(); }
    /// A crowd with its scream, past its first frame.
    PeopleShouting* Crowd(PerformActionOn trigger) {
        auto* crowd = ls::GameObject::Create("Crowd");
        auto* audio = crowd->AddComponent<ls::AudioSource>();
        // Without this the source could start the scream by itself and spoil the count of starts.
        audio->SetPlayOnEnable(false);
        audio->SetClip(ls::AssetRef<ls::AudioClip>(
            std::make_shared<ls::AudioClip>("scream", 1, 8000, std::vector<int16_t>(8000, 1000)),
            "sounds/scream"));
        auto* shouting = crowd->AddComponent<PeopleShouting>();
        // Has to be set before the frame below: the trigger decides which of the two events the
        // crowd subscribes to, and the tests check that the other one has no subscriber.
        shouting->performActionOn = trigger;
        shouting->audioSource = ls::Handle<ls::AudioSource>(audio);
        app.RunFrame();
        return shouting;
    }
    // Assumes the default 60 frames a second. Adding 0.5 rounds to the nearest frame, so a product
    // that falls just short, such as 8.9999, still gives 9 frames.
    void RunSeconds(float seconds) { app.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    ls::Application app;
    ls::RecordingDevice& recording;
    ls::Path* route = nullptr;
};

TEST_F(ReactionTest, CrowdScreamsOnceFourTenthsOfASecondAfterTheFirstOfThreeShots) {
    PeopleShouting* shouting = Crowd(PerformActionOn::WhenBulletFires);
    EXPECT_EQ(*PeopleShouting::instance, shouting);
    EXPECT_EQ(EnemyManager::onEnemyDead->subscriberCount(), 0u) << "the shot is its trigger";

    // The shots fall at 0, 0.1 and 0.2 s. Nothing has sounded at 0.35 s and one scream has at 0.45
    // s, so the delay runs from the first shot; if each shot restarted it, the scream would come
    // only at 0.6 s.
    const float first = ls::Time::GameTime();
    RifleFires();
    RunSeconds(0.1f);
    RifleFires();
    RunSeconds(0.1f);
    RifleFires();
    RunSeconds(0.15f);
    EXPECT_EQ(recording.StartCount("scream"), 0);
    RunSeconds(0.1f);
    ASSERT_EQ(recording.StartCount("scream"), 1);
    EXPECT_NEAR(ls::Time::GameTime() - first, 0.45f, 0.02f);
    // Long enough for screams queued by the second and third shot, and for the clip of 8000
    // samples at 8000 Hz, which lasts 1 s, to be over before the next shot.
    RunSeconds(2);
    RifleFires();
    RunSeconds(1);
    EXPECT_EQ(recording.StartCount("scream"), 1) << "once per level";
}

TEST_F(ReactionTest, StopScreamingCancelsAPendingScream) {
    PeopleShouting* shouting = Crowd(PerformActionOn::AfterEnemyDies);
    EXPECT_EQ(LevelSession::shotFired->subscriberCount(), 0u) << "an enemy's death is its trigger";
    EnemyDies();
    // Called in the same frame as the trigger, while the delay of 0.4 s is still running. The
    // second that follows would have been enough for the scream.
    shouting->StopScreaming();
    RunSeconds(1);
    EXPECT_EQ(recording.StartCount("scream"), 0);
}

TEST_F(ReactionTest, StartRunningWaitsWithItsMoverOffUntilTheFirstTrigger) {
    ls::GameObject* runner = Walker("Runner");
    auto* action = runner->AddComponent<ActionAfterBullet>();
    // The trigger is left at its default, which is the rifle's shot, as RifleFires() below shows.
    action->actionType = ActionAfterBullet::ActionType::StartRunning;
    runner->SetActive(true);
    auto* mover = runner->GetComponent<ls::PathMover>();
    // Checked before any frame has run: activation alone must switch the mover off, or its
    // moveOnStart would set it going on the first frame.
    EXPECT_FALSE(mover->enabled()) << "off from creation";
    RunSeconds(1);
    EXPECT_FALSE(mover->isMoving());

    RifleFires();
    EXPECT_TRUE(mover->enabled());
    RunSeconds(1);
    EXPECT_TRUE(mover->isMoving());
    // Even at the walker's speed of 1, a second covers about 1 m, so 0.5 leaves room for the
    // frames it takes to start.
    EXPECT_GT(runner->transform().position().z, 0.5f);
}

TEST_F(ReactionTest, IncreaseMovingSpeedRunsFromTheStartAndSpeedsUpAtEveryTrigger) {
    ls::GameObject* walker = Walker("Walker");
    auto* mover = walker->GetComponent<ls::PathMover>();
    // Switched off on purpose, so that the check after activation proves that the action itself
    // turns the mover on.
    mover->SetEnabled(false);
    auto* action = walker->AddComponent<ActionAfterBullet>();
    action->performActionOn = PerformActionOn::AfterEnemyDies;
    action->actionType = ActionAfterBullet::ActionType::IncreaseMovingSpeed;
    walker->SetActive(true);
    EXPECT_TRUE(mover->enabled());
    app.RunFrame();
    EnemyDies();
    EXPECT_EQ(mover->speed, 2.8f);
    // Puts the speed back, so that the second death has something to change. An action that worked
    // only once would leave it at 1.
    mover->ChangeSpeed(1);
    EnemyDies();
    EXPECT_EQ(mover->speed, 2.8f);
}

// `resumes` is the expected result: it holds only where the level is 0 and canResume is set, and
// the three cases fail each condition once.
struct RunnerCase {
    int level;
    bool canResume;
    bool resumes;
};

// GoogleTest finds this function by its name and uses it to print the case when a test fails, in
// place of the raw bytes.
void PrintTo(const RunnerCase& c, std::ostream* out) {
    *out << "level " << c.level << (c.canResume ? ", can resume" : ", cannot resume");
}

class RunnerTest : public ReactionTest, public testing::WithParamInterface<RunnerCase> {};

TEST_P(RunnerTest, SpeedsUpShowsCautionCallsListenersAndResumesOnlyOnTheFirstLevel) {
    const RunnerCase c = GetParam();
    // Stored before the runner is activated, so that whenever he reads the level, he finds the one
    // of this case.
    PlayerPrefsManager::SetCurrentLevelOfStoryOne(c.level);
    ls::GameObject* runnerObject = Walker("Runner");
    auto* mover = runnerObject->GetComponent<ls::PathMover>();
    auto* runner = runnerObject->AddComponent<RunWhenBulletFire>();
    runner->performActionOn = PerformActionOn::AfterEnemyDies;
    runner->spline = ls::Handle<ls::PathMover>(mover);
    runner->canResume = c.canResume;
    runner->showCaution = true;
    auto* caution = ls::GameObject::Create("Caution");
    caution->SetActive(false);
    runner->caution = ls::Handle<ls::GameObject>(caution);
    auto* listener = ls::GameObject::Create("Listener")->AddComponent<Listener>();
    // The string must match the name under which Listener registers its operation.
    runner->whenBulletFireEvent.Add(&listener->gameObject(), "Count");
    runnerObject->SetActive(true);
    app.RunFrame();

    // A second round shows that the runner stays subscribed. He is paused anew each time, since a
    // resumed mover would otherwise pass the check without being resumed again.
    for (int trigger = 1; trigger <= 2; ++trigger) {
        mover->Pause();  // whatever held him, a waypoint's pause or a scene event
        EnemyDies();
        EXPECT_EQ(mover->speed, 5.0f);
        EXPECT_TRUE(caution->activeSelf());
        EXPECT_EQ(mover->isPaused(), !c.resumes) << "trigger " << trigger;
        EXPECT_EQ(listener->calls, trigger);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, RunnerTest,
                         testing::Values(RunnerCase{0, true, true}, RunnerCase{0, false, false},
                                         RunnerCase{3, true, false}),
                         [](const testing::TestParamInfo<RunnerCase>& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores, such as Level0CanResume. A new case that repeats both
                             // level and canResume would clash with an existing one.
                             return "Level" + std::to_string(info.param.level) +
                                    (info.param.canResume ? "CanResume" : "CannotResume");
                         });

TEST_F(ReactionTest, AWaitingRunnerSetsOffAtTheTrigger) {
    // Not the first level, so the resuming tested above cannot be what sets him going here.
    PlayerPrefsManager::SetCurrentLevelOfStoryOne(4);
    ls::GameObject* runnerObject = Walker("Runner");
    auto* mover = runnerObject->GetComponent<ls::PathMover>();
    // Keeps him standing through the first half second, so that the trigger alone starts him.
    mover->moveOnStart = false;
    auto* runner = runnerObject->AddComponent<RunWhenBulletFire>();
    runner->performActionOn = PerformActionOn::AfterEnemyDies;
    runner->spline = ls::Handle<ls::PathMover>(mover);
    runner->isStopped = true;
    runnerObject->SetActive(true);
    RunSeconds(0.5f);
    EXPECT_FALSE(mover->isMoving());
    EnemyDies();
    EXPECT_TRUE(mover->isMoving());
    EXPECT_FALSE(runner->isStopped);
    RunSeconds(1);
    // A second at the raised speed of 5 covers 5 m; at the walker's original speed of 1 it would
    // be only 1 m.
    EXPECT_NEAR(runnerObject->transform().position().z, 5.0f, 0.2f) << "at the speed after the shot";
}

TEST_F(ReactionTest, DeactivationEndsTheSubscriptionForGood) {
    ls::GameObject* walker = Walker("Walker");
    auto* action = walker->AddComponent<ActionAfterBullet>();
    action->performActionOn = PerformActionOn::AfterEnemyDies;
    action->actionType = ActionAfterBullet::ActionType::IncreaseMovingSpeed;
    walker->SetActive(true);
    app.RunFrame();
    EXPECT_EQ(EnemyManager::onEnemyDead->subscriberCount(), 1u);
    walker->SetActive(false);
    walker->SetActive(true);
    // Two frames give a renewed subscription the chance to appear, as the first one did within a
    // single frame of activation.
    app.RunFrames(2);
    EXPECT_EQ(EnemyManager::onEnemyDead->subscriberCount(), 0u);
    EnemyDies();
    // The speed Walker() gave him, not 2.8: the death no longer reaches him.
    EXPECT_EQ(walker->GetComponent<ls::PathMover>()->speed, 1.0f);
}

}  // namespace
}  // namespace game
