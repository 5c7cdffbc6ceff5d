// Vehicles: a shot tyre stops its car (and wins where that is the mission); the wheels spin by a fixed
// angle per frame.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/math/quaternion.h"
#include "engine/paths/path.h"
#include "engine/render/particle_system.h"
#include "game/combat/hit_tyre.h"
#include "game/combat/register_combat.h"
#include "game/combat/tyre_rotation.h"
#include "tests/game/flow/gameplay_fixture.h"

namespace game {
namespace {

// Builds a car under way on a straight road, with a tyre and its smoke as children, inside a level
// that has been started. The one frame at the end gets the mover going before a test stops it.
class VehicleTest : public test::GameplayFixture {
  protected:
    VehicleTest() {
        RegisterCombatTypes();
        ls::RegisterPathComponents();
        StartLevel(1, 5, false, 0, 59);
        gsm->OkButton();
        auto* route = ls::GameObject::Create("Road")->AddComponent<ls::Path>();
        route->points = {ls::Vec3(0, 0, 0), ls::Vec3(0, 0, 500)};
        auto* carObject = ls::GameObject::Create("Car");
        car = carObject->AddComponent<ls::PathMover>();
        car->path = ls::Handle<ls::Path>(route);
        car->speed = 10;
        car->moveOnStart = true;
        auto* smokeObject = ls::GameObject::Create("Smoke", &carObject->transform());
        // The smoke's object is inactive and the system does not play on its own, so the tyre has
        // to do both: activate the object and start the particles.
        smokeObject->SetActive(false);
        smoke = smokeObject->AddComponent<ls::ParticleSystem>();
        smoke->playOnAwake = false;
        tyre = ls::GameObject::Create("TyreFL", &carObject->transform())->AddComponent<Hit_Tyre>();
        tyre->car = ls::Handle<ls::PathMover>(car);
        tyre->particle = ls::Handle<ls::ParticleSystem>(smoke);
        app.RunFrame();
    }
    ls::PathMover* car = nullptr;
    ls::ParticleSystem* smoke = nullptr;
    Hit_Tyre* tyre = nullptr;
};

TEST_F(VehicleTest, AShotTyreStopsTheCarAndPlaysItsSmoke) {
    // Lets the car drive first, so that the position it stops at lies between the ends of the
    // road. At 10 a second the road of 500 lasts 50 s, so it cannot have stopped by arriving.
    RunSeconds(1);
    ASSERT_TRUE(car->isMoving());
    tyre->StopCar();
    EXPECT_FALSE(car->isMoving());
    EXPECT_TRUE(smoke->gameObject().activeSelf());
    EXPECT_TRUE(smoke->isPlaying());
    const float stoppedAt = car->transform().position().z;
    // Longer than the 5 s after which a mission tyre wins the level, so the screen would be
    // showing by now if this tyre counted.
    RunSeconds(6);
    EXPECT_EQ(car->transform().position().z, stoppedAt);
    EXPECT_FALSE(gsm->levelCompletedScreen->activeSelf()) << "stopping this car is not the mission";
}

TEST_F(VehicleTest, WhereStoppingTheCarIsTheMissionTheLevelIsWonFiveSecondsLater) {
    // Set after the fixture's first frame, so the tyre has to look at the flag when it is hit or
    // later, not when it starts.
    tyre->isCompleteNeed = true;
    tyre->StopCar();
    // Checks at 4.9 s and 5.1 s enclose the delay of 5 s.
    RunSeconds(4.9f);
    EXPECT_FALSE(gsm->levelCompletedScreen->activeSelf());
    RunSeconds(0.2f);
    EXPECT_TRUE(gsm->levelCompletedScreen->activeSelf());
}

TEST(TyreRotation, TurnsEachWheelAboutItsOwnAxesByAFixedAnglePerFrame) {
    ls::Application app;
    RegisterCombatTypes();
    auto* car = ls::GameObject::Create("Car");
    auto* wheels = car->AddComponent<TyreRotation>();
    wheels->speed = 3;
    std::vector<ls::GameObject*> tyres;
    for (int i = 0; i < 4; ++i) {
        tyres.push_back(ls::GameObject::Create("Tyre" + std::to_string(i), &car->transform()));
        // The sideways wheel makes the axes tell: its own x axis is not the car's, so a turn about
        // the wrong one gives a different rotation.
        tyres.back()->transform().SetLocalRotation(ls::Euler(0, 90, 0));  // wheels turned sideways
        wheels->tyres.push_back(ls::Handle<ls::GameObject>(tyres.back()));
    }
    // Moving has not been switched on yet, so the speed of 3 alone must turn nothing.
    app.RunFrames(5);
    for (ls::GameObject* tyre : tyres)
        EXPECT_LT(ls::Angle(tyre->transform().localRotation(), ls::Euler(0, 90, 0)), 0.01f) << "still";

    wheels->Move(true);
    // Five frames at 3 degrees make 15 at either rate. A turn measured by time would come to 30
    // degrees here, as these frames last twice as long.
    ls::Time::SetTargetFrameRate(30);  // a longer frame turns them no further
    app.RunFrames(5);
    // Multiplying on the right applies the 15 degrees in the wheel's own frame; the other order
    // would turn it about the car's x axis.
    const ls::Quat expected = ls::Euler(0, 90, 0) * ls::Euler(15, 0, 0);
    for (ls::GameObject* tyre : tyres) {
        EXPECT_LT(ls::Angle(tyre->transform().localRotation(), expected), 0.01f);
    }
    // Moving stays on and only the speed drops to 0, which must hold the wheels at the angle they
    // have reached.
    wheels->speed = 0;  // the parked car of the car level
    app.RunFrames(5);
    for (ls::GameObject* tyre : tyres)
        EXPECT_LT(ls::Angle(tyre->transform().localRotation(), expected), 0.01f);
}

TEST(TyreRotation, FewerThanFourWheelsTurnNoneWithOneLogLine) {
    ls::Application app;
    RegisterCombatTypes();
    ls::LogCapture log;
    auto* car = ls::GameObject::Create("Van");
    auto* wheels = car->AddComponent<TyreRotation>();
    wheels->speed = 3;
    wheels->move = true;
    auto* tyre = ls::GameObject::Create("Tyre", &car->transform());
    wheels->tyres = {ls::Handle<ls::GameObject>(tyre)};
    // Three frames and a single log line: the message must not repeat on each frame.
    app.RunFrames(3);
    // Compared exactly: even the one wheel that is listed does not turn at all.
    EXPECT_EQ(tyre->transform().localRotation(), ls::kQuatIdentity);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Van: tyres has 1 entries, 4 are needed");
}

}  // namespace
}  // namespace game
