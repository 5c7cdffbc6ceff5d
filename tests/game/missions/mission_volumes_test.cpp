// The trigger volumes of the missions: the prisoners' fail and exit volumes, the escape point and the
// parking place of two scripts, and the first level's runner resumed by a scene event.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "game/combat/enemy_manager.h"
#include "game/combat/tyre_rotation.h"
#include "game/missions/destroy_me.h"
#include "game/missions/level1.h"
#include "game/missions/level_fail.h"
#include "game/player/hit_zones.h"
#include "game/profile/player_prefs_manager.h"
#include "tests/game/missions/mission_fixture.h"

namespace game {
namespace {

// Moves tagged boxes into trigger volumes and checks how the component on the volume's object
// reacts. Volume() puts the trigger on the object that carries the tested component, Visitor()
// makes a box well outside it, and Enter() moves the box to the origin and runs a few frames so
// that the entry is noticed. Timed reactions are checked just before and just after they are due.
// The last test uses no volume and calls the scene event's method directly.
class VolumeTest : public test::MissionFixture {
  protected:
    /// A trigger volume 4 m wide at the origin.
    ls::GameObject* Volume(ls::GameObject* object) {
        auto* box = object->AddComponent<ls::BoxCollider>();
        box->SetTrigger(true);
        box->SetSize(ls::Vec3(4, 4, 4));
        return object;
    }
    /// A 1 m box tagged `tag`, standing 20 m away.
    ls::GameObject* Visitor(const char* name, const char* tag, ls::Transform* parent = nullptr) {
        auto* o = ls::GameObject::Create(name, parent);
        o->SetTag(tag);
        // The volume reaches 2 m from the origin, so the visitor starts clearly outside and its
        // later move counts as an entry.
        o->transform().SetPosition(ls::Vec3(20, 0, 0));
        o->AddComponent<ls::BoxCollider>();
        return o;
    }
    // The visitor stays inside afterwards, so later visitors of the same test join it there.
    void Enter(ls::GameObject* visitor) {
        visitor->transform().SetPosition(ls::Vec3(0, 0, 0));
        app.RunFrames(3);
    }
};

TEST_F(VolumeTest, FailVolumeLogsEveryTagAndFailsAtOnceOnlyForAPrisoner) {
    Volume(ls::GameObject::Create("Gate"))->AddComponent<LevelFail>();
    ls::GameObject* civilian = Visitor("Civilian", "Civilian");
    ls::GameObject* prisoner = Visitor("Prisoner", "Prisoner");
    // Run before the log is captured, so that start-up messages stay out of the comparison.
    app.RunFrame();
    ls::LogCapture log;
    Enter(civilian);
    EXPECT_EQ(log.lines, std::vector<std::string>{"Civilian"});
    EXPECT_FALSE(FailureRequested());
    EXPECT_FALSE(gsm->levelFailScreen->activeSelf());
    // The civilian is still inside, and the single "Civilian" line shows that staying there is not
    // logged again.
    Enter(prisoner);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Civilian", "Prisoner"}));
    EXPECT_TRUE(gsm->levelFailScreen->activeSelf()) << "at once";
}

TEST_F(VolumeTest, ExitVolumeTakesAPrisonerByHisTopmostObjectOffTheFieldAsKilled) {
    auto* registry = ls::GameObject::Create("Enemies")->AddComponent<EnemyManager>();
    Volume(ls::GameObject::Create("Roof"))->AddComponent<DestroyMe>();
    ls::GameObject* prisoner = ls::GameObject::Create("Prisoner");
    prisoner->SetTag("Prisoner");
    // Only the legs have a collider, and they are untagged; the volume has to go up to the root to
    // find the "Prisoner" tag. The root may stand at the origin from the start because it has
    // nothing to trigger with.
    ls::GameObject* legs = Visitor("Legs", "Untagged", &prisoner->transform());
    ls::GameObject* guard = Visitor("Guard", "Untagged");
    ls::GameObject* other = ls::GameObject::Create("OtherPrisoner");
    registry->AddEnemy(prisoner);
    // A second registered enemy keeps the registry from becoming empty, which would bring in its
    // own completion.
    registry->AddEnemy(other);
    int deaths = 0;
    // Held in a local so that the subscription lasts until the end of the test.
    ls::Subscription counting = EnemyManager::onEnemyDead->Subscribe([&] { ++deaths; });
    app.RunFrame();

    Enter(guard);
    EXPECT_EQ(deaths, 0);
    Enter(legs);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(prisoner->activeSelf());
    EXPECT_EQ(registry->currentEnemies.size(), 1u);
    EXPECT_FALSE(CompletionRequested()) << "another prisoner is still registered";
}

class EscapeTest : public VolumeTest {
  protected:
    EscapeTest() {
        // The script's own object becomes the escape point, since the script reacts to entries
        // into its trigger.
        Volume(&Script("LevelFive")->gameObject());
        runner = Visitor("Runner", "Untagged");
        // This component is what makes the runner count; the crate in a later test has none and is
        // ignored.
        runner->AddComponent<Hit_Body>();
        app.RunFrame();
    }
    ls::GameObject* runner = nullptr;
};

TEST_F(EscapeTest, AGunmanStillAliveOneAndAHalfSecondsAfterReachingTheEscapePointGetsAway) {
    Enter(runner);
    // 1.4 s and then 1.6 s in all lie on either side of the 1.5 s wait.
    RunSeconds(1.4f);
    EXPECT_TRUE(characters.at("enemy")->gameObject().activeSelf());
    EXPECT_FALSE(gsm->levelFailScreen->activeSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(characters.at("enemy")->gameObject().activeSelf());
    EXPECT_TRUE(gsm->levelFailScreen->activeSelf()) << "failed at once when the wait ends";
}

TEST_F(EscapeTest, KillingHimWithinTheWaitPreventsTheEscape) {
    Enter(runner);
    RunSeconds(1);
    Kill("enemy");
    RunSeconds(1);
    EXPECT_TRUE(characters.at("enemy")->gameObject().activeSelf());
    EXPECT_FALSE(FailureRequested());
    // Still pending, because LevelFive completes 2 s after the death and only one second has
    // passed.
    EXPECT_TRUE(CompletionRequested());
}

TEST_F(EscapeTest, SomethingWithoutABodyZoneIsNoEscape) {
    Enter(Visitor("Crate", "Untagged"));
    RunSeconds(2);
    EXPECT_TRUE(characters.at("enemy")->gameObject().activeSelf());
    EXPECT_FALSE(gsm->levelFailScreen->activeSelf());
}

TEST_F(VolumeTest, ParkedCarStopsItsWheelsAndLetsTheGunmanOutOneSecondLater) {
    Volume(&Script("LevelSix")->gameObject());
    ls::GameObject* gunman = &characters.at("enemy")->gameObject();
    // Switched off first, so that seeing him active later proves the script let him out.
    gunman->SetActive(false);
    ls::GameObject* car = Visitor("Car", "Untagged");
    // The path mover marks the car as a vehicle; the pedestrian has none and leaves the wheels
    // turning at 4.
    car->AddComponent<ls::PathMover>();
    app.RunFrame();

    Enter(Visitor("Pedestrian", "Untagged"));
    EXPECT_EQ(wheels[0]->speed, 4.0f) << "only a vehicle parks";
    Enter(car);
    for (TyreRotation* w : wheels) EXPECT_EQ(w->speed, 0.0f);
    // Checks at 0.8 s and 1.1 s enclose the one second wait.
    RunSeconds(0.8f);
    EXPECT_FALSE(gunman->activeSelf());
    RunSeconds(0.3f);
    EXPECT_TRUE(gunman->activeSelf());
}

TEST_F(VolumeTest, FirstLevelsRunnerResumesOnTheSceneEventOnlyInTheFirstLevel) {
    // Story levels count from 0 here, so 0 is the first level and 2 stands for a later one.
    for (int level : {0, 2}) {
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(level);
        ls::PathMover* runner = Mover("Runner");
        runner->StartMove();
        // A started and then paused mover is needed, as the event is expected to lift a pause.
        runner->Pause();
        auto* resumer = ls::GameObject::Create("Level1")->AddComponent<Level1>();
        resumer->spline = ls::Handle<ls::PathMover>(runner);
        resumer->EnableLoopOnHit();
        EXPECT_EQ(runner->isPaused(), level != 0) << "level " << level;
    }
}

}  // namespace
}  // namespace game
