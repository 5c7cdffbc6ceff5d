// The rifle: fire rate, cool-down and bolt, presses that cancel the bolt without costing a round, the
// held fire button that fires again once the rifle is ready, the reload of an empty magazine with the zoom
// forced off, the first reload, the magazine label (never in the survival mode), the scope view, the sound's
// pitch, the gun handler.

#include "game/player/gun.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/paths/path.h"
#include "engine/paths/path_mover.h"
#include "engine/physics/colliders.h"
#include "game/combat/damage_manager.h"
#include "game/combat/enemy_manager.h"
#include "game/combat/hit_tyre.h"
#include "game/player/hit_zones.h"
#include "tests/game/player/rifle_rig.h"

namespace game::test {
namespace {

using GunTest = RifleRig;

// Targets straight ahead of the rifle: a character with a head and a body zone under an animator and a
// path mover, registered with the level's target registry.
class FinalShotTest : public RifleRig {
  protected:
    FinalShotTest() {
        registry = ls::GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
        boat = ls::GameObject::Create("Boat");
        boat->SetTag("Boat");
        boatMover = boat->AddComponent<ls::PathMover>();
    }

    struct Target {
        ls::GameObject* root;
        ls::GameObject* head;
        ls::GameObject* body;
    };
    Target MakeTarget(const std::string& name, NPCType kind, float x) {
        auto* root = ls::GameObject::Create(name);
        root->SetActive(false);
        root->transform().SetPosition(ls::Vec3(x, 0.0f, 30.0f));
        root->AddComponent<ls::Animator>();
        root->AddComponent<ls::PathMover>();
        root->AddComponent<DamageManager>()->npcType = kind;
        auto zone = [&](const char* part, float y, int32_t suffix) {
            auto* o = ls::GameObject::Create(part, &root->transform());
            o->transform().SetLocalPosition(ls::Vec3(0.0f, y, 0.0f));
            o->AddComponent<ls::BoxCollider>()->SetSize(ls::Vec3(0.5f, 0.5f, 0.5f));
            o->AddComponent<Hit_Body>()->Suffix = suffix;
            return o;
        };
        Target t{root, zone("Head", 0.5f, 0), zone("Body", -0.5f, 3)};
        root->SetActive(true);
        return t;
    }
    // Fires a ready rifle at the part and says which bullet left.
    std::string ShootAt(ls::GameObject& part) {
        camera->transform().LookAt(part.transform().position());
        gun->gunState = Gun::kReady;
        gun->AmmoIn = 1;
        gun->timefire = -10.0f;
        const int ordinary = CountNamed("Bullet");
        const int final = CountNamed("FinalBullet");
        gun->Shoot();
        if (CountNamed("FinalBullet") > final) return "final";
        return CountNamed("Bullet") > ordinary ? "ordinary" : "none";
    }

    EnemyManager* registry = nullptr;
    ls::GameObject* boat = nullptr;
    ls::PathMover* boatMover = nullptr;
};

TEST_F(GunTest, ReloadsOnceWhenFirstIdleWithTheZoomForcedOffThenIsReady) {
    Build();
    EXPECT_EQ(clipText->text, "30/30");
    app.RunFrame();
    EXPECT_EQ(gun->gunState, Gun::kReloading);
    slider->SetValue(20.0f);
    app.RunFrame();
    EXPECT_FLOAT_EQ(slider->value(), 60.0f) << "every frame of the reload puts the slider back";
    EXPECT_FALSE(settings->shouldZoom);
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(gun->Clip, 30);
    EXPECT_EQ(gun->AmmoPack, 90);
}

TEST_F(GunTest, ATapFiresOnceThenCoolsDownAndWorksTheBoltBeforeTheNextShot) {
    Build();
    ASSERT_TRUE(RunUntilReady());
    HoldFire(true);
    app.RunFrame();
    HoldFire(false);
    const float shot = gun->timefire;
    EXPECT_FLOAT_EQ(shot, ls::Time::GameTime());
    EXPECT_EQ(CountNamed("Bullet"), 1);
    EXPECT_EQ(CountNamed("FinalBullet"), 0);
    EXPECT_EQ(gun->gunState, Gun::kCoolingDown);
    EXPECT_EQ(gun->AmmoIn, 0);
    EXPECT_FLOAT_EQ(fps->stunY, 10.0f) << "the kick";

    // A press within the fire rate does nothing at all.
    gun->Shoot();
    EXPECT_EQ(gun->gunState, Gun::kCoolingDown);

    // The cool-down lasts CooldownTime from the shot, then the bolt takes a round from the magazine.
    while (ls::Time::GameTime() + ls::Time::DeltaTime() < shot + 0.8f - 1e-4f) {
        app.RunFrame();
        ASSERT_EQ(gun->gunState, Gun::kCoolingDown) << "at " << ls::Time::GameTime() - shot;
    }
    app.RunFrames(2);
    EXPECT_EQ(gun->gunState, Gun::kWorkingBolt);
    EXPECT_EQ(gun->Clip, 29);
    EXPECT_EQ(clipText->text, "29/30") << "the label counts the magazine once the bolt has taken its round";
    EXPECT_EQ(CountNamed("Case"), 0);

    // The case leaves at BoltTime of the bolt pose, the round is chambered at 0.9 of it.
    bool caseBeforeReady = false;
    while (gun->gunState == Gun::kWorkingBolt && ls::Time::GameTime() < shot + 4.0f) {
        app.RunFrame();
        if (gun->gunState == Gun::kWorkingBolt && CountNamed("Case") == 1) caseBeforeReady = true;
    }
    EXPECT_TRUE(caseBeforeReady);
    EXPECT_EQ(gun->gunState, Gun::kReady);
    EXPECT_EQ(gun->AmmoIn, 1);
    EXPECT_EQ(CountNamed("Bullet"), 1);

    gun->Shoot();
    EXPECT_EQ(CountNamed("Bullet"), 2);
}

TEST_F(GunTest, AHeldFireButtonFiresAgainOnceTheBoltHasChamberedAndSpendsNoRoundUnfired) {
    Build();
    ASSERT_TRUE(RunUntilReady());
    HoldFire(true);
    app.RunFrame();
    const float shot = gun->timefire;
    EXPECT_EQ(CountNamed("Bullet"), 1);
    // Held on, the button lets the cool-down and the bolt run their course: nothing is cancelled and the
    // bolt takes its one round.
    while (gun->gunState != Gun::kWorkingBolt && ls::Time::GameTime() < shot + 2.0f) app.RunFrame();
    ASSERT_EQ(gun->gunState, Gun::kWorkingBolt);
    EXPECT_EQ(gun->Clip, 29);
    while (gun->timefire == shot && ls::Time::GameTime() < shot + 4.0f) app.RunFrame();
    EXPECT_EQ(CountNamed("Bullet"), 2) << "the chambered round fires while the button is still held";
    HoldFire(false);
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(gun->Clip, 28) << "two rounds fired, one chambered: none spent unfired";
}

TEST_F(GunTest, PressesDuringTheBoltCancelItWithoutCostingARound) {
    Build();
    ASSERT_TRUE(RunUntilReady());
    HoldFire(true);
    app.RunFrame();
    HoldFire(false);
    while (gun->gunState != Gun::kWorkingBolt && ls::Time::GameTime() < 5.0f) app.RunFrame();
    ASSERT_EQ(gun->gunState, Gun::kWorkingBolt);
    // An impatient player taps three times while the bolt works: each tap starts the bolt over.
    for (int tap = 0; tap < 3; ++tap) {
        gun->Shoot();
        EXPECT_EQ(gun->gunState, Gun::kReady);
        app.RunFrames(3);
        EXPECT_EQ(gun->gunState, Gun::kWorkingBolt);
    }
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(CountNamed("Bullet"), 1);
    EXPECT_EQ(gun->Clip, 29) << "one round fired, one chambered";
}

TEST_F(GunTest, TheLastRoundOfTheMagazineRequestsAReloadThatEndsTheZoom) {
    Build();
    ASSERT_TRUE(RunUntilReady());
    gun->Clip = 0;
    slider->SetValue(20.0f);
    app.RunFrames(2);
    ASSERT_TRUE(gun->Zooming);

    gun->Shoot();
    EXPECT_EQ(gun->gunState, Gun::kReloadRequested);
    EXPECT_EQ(CountNamed("Bullet"), 1);
    app.RunFrame();
    EXPECT_EQ(gun->gunState, Gun::kReloading);
    EXPECT_FALSE(gun->Zooming);
    app.RunFrame();
    EXPECT_FLOAT_EQ(slider->value(), 60.0f);
    // Zooming in again during the reload lasts one frame at most: the slider is put back at once.
    for (int i = 0; gun->gunState == Gun::kReloading; ++i) {
        slider->SetValue(10.0f);
        app.RunFrame();
        ASSERT_FLOAT_EQ(slider->value(), 60.0f) << "frame " << i << " of the reload";
        app.RunFrame();
        ASSERT_FALSE(gun->Zooming) << "frame " << i << " of the reload";
        ASSERT_FALSE(scope->activeSelf());
    }
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(gun->Clip, 29);
}

TEST_F(GunTest, ReloadsUseUpTheSpareRoundsWithoutInfiniteAmmunition) {
    Build([](GunMecanim& g) {
        g.InfinityAmmo = false;
        g.AmmoPack = 40;
    });
    // The first reload is cut short by the rifle's own return to ready one second after it was made.
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(gun->Clip, 30);
    EXPECT_EQ(gun->AmmoPack, 40);

    handler->Reload();
    EXPECT_EQ(gun->Clip, 0);
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(gun->Clip, 29) << "a full magazine, one round chambered";
    EXPECT_EQ(gun->AmmoPack, 10);
    EXPECT_EQ(clipText->text, "29/30");

    // Fewer spare rounds than a magazine: they all go in.
    handler->Reload();
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(gun->Clip, 9);
    EXPECT_EQ(gun->AmmoPack, 0);

    // With none left, a reload request only puts the rifle back to ready, and no reload ever starts.
    handler->Reload();
    for (int i = 0; i < 120; ++i) {
        app.RunFrame();
        ASSERT_NE(gun->gunState, Gun::kReloading);
    }
    EXPECT_EQ(gun->Clip, 0);
    EXPECT_EQ(gun->AmmoIn, 0);
}

TEST_F(GunTest, TheSurvivalModeNeverWritesTheMagazineLabel) {
    PlayerPrefsManager::SetSMap(100);
    Build();
    ASSERT_TRUE(RunUntilReady());
    gun->Shoot();
    Run(0.9f);
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(gun->Clip, 29);
    EXPECT_EQ(clipText->text, "");
}

TEST_F(GunTest, WhileZoomedTheScopeShowsTheSliderFieldOfViewAndTheLookSlowsWithIt) {
    Build();
    ASSERT_TRUE(RunUntilReady());
    slider->SetValue(20.0f);
    app.RunFrames(2);
    EXPECT_TRUE(scope->activeSelf());
    EXPECT_TRUE(noise->activeSelf());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 20.0f);
    EXPECT_FLOAT_EQ(gun->MouseSensitiveZoom, 1.0f * 0.16f / 10.0f * 20.0f);
    EXPECT_FLOAT_EQ(fps->sensitivityXMult, gun->MouseSensitiveZoom);
    EXPECT_FLOAT_EQ(fps->sensitivityYMult, gun->MouseSensitiveZoom);

    slider->SetValue(slider->maxValue());
    app.RunFrame();
    EXPECT_FALSE(scope->activeSelf());
    EXPECT_FALSE(noise->activeSelf());
    EXPECT_FLOAT_EQ(fps->sensitivityXMult, 1.0f);
    // Back to the normal view a tenth of the remaining way each frame.
    EXPECT_NEAR(camera->fieldOfView, 20.0f + (60.0f - 20.0f) * 0.1f, 1e-4f);
    app.RunFrame();
    EXPECT_NEAR(camera->fieldOfView, 24.0f + (60.0f - 24.0f) * 0.1f, 1e-4f);
}

TEST_F(GunTest, TheRifleSoundsFollowSlowMotionDownToHalfPitch) {
    Build();
    for (const float scale : {1.0f, 0.7f, 0.05f}) {
        ls::Time::SetTimeScale(scale);
        app.RunFrame();
        EXPECT_FLOAT_EQ(gun->audiosource->pitch(), std::max(scale, 0.5f)) << "time scale " << scale;
    }
}

// A hand-edited rifle index naming no rifle would leave the rig without one, and no level winnable.
TEST_F(GunTest, AStoredRifleIndexNamingNoRifleGivesTheFirstRifle) {
    PlayerPrefsManager::SetCurrentlySelectedPlayer(99);
    ls::LogCapture log;
    Build();
    EXPECT_EQ(handler->CurrentGun.Get(), gun);
    EXPECT_TRUE(gun->gameObject().activeSelf());
    EXPECT_EQ(handler->GunIndex, 0);
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& line) {
                                return line.find("CurrentlySelectedPlayer 99 names none of the 1 rifles") !=
                                       std::string::npos;
                            }),
              1);
}

TEST_F(GunTest, TheHandlerShowsTheStoredRifleAndForwardsNothingWithoutOne) {
    PlayerPrefsManager::SetCurrentlySelectedPlayer(1);
    GunMecanim* asleep = nullptr;
    Build([&](GunMecanim&) {
        auto* second = ls::GameObject::Create("Rifle2", &camera->transform());
        second->AddComponent<GunMecanim>();
        // Asleep until shown, as the rig authors its rifles.
        auto* third = ls::GameObject::Create("Rifle3", &camera->transform());
        third->transform().SetLocalPosition(ls::Vec3(0.3f, -0.2f, 0.4f));
        third->SetActive(false);
        asleep = third->AddComponent<GunMecanim>();
    });
    ASSERT_EQ(handler->Guns.size(), 3u);
    EXPECT_FALSE(gun->gameObject().activeSelf());
    EXPECT_EQ(handler->CurrentGun.Get(), handler->Guns[1].Get());
    EXPECT_EQ(handler->Guns[1]->NormalCamera.Get(), camera);

    // A rifle shown for the first time rests where it was authored.
    handler->SwitchGun();
    EXPECT_EQ(handler->CurrentGun.Get(), asleep);
    EXPECT_EQ(asleep->positionTemp, ls::Vec3(0.3f, -0.2f, 0.4f));
    EXPECT_FALSE(handler->Guns[1]->gameObject().activeSelf());

    // After the last, the first.
    handler->SwitchGun();
    EXPECT_EQ(handler->CurrentGun.Get(), gun);
    EXPECT_TRUE(gun->gameObject().activeSelf());
    EXPECT_FALSE(asleep->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(gun->transform().localPosition().y, gun->positionTemp.y - 1.0f) << "it rises into place";
    handler->SwitchGun(2);

    handler->SwitchGun(7);
    EXPECT_FALSE(gun->gameObject().activeSelf());
    EXPECT_FALSE(handler->Guns[1]->gameObject().activeSelf());
    EXPECT_FALSE(asleep->gameObject().activeSelf());
    // Still the last rifle shown; it is hidden, so nothing fires.
    asleep->timefire = -10.0f;
    handler->Shoot();
    EXPECT_EQ(CountNamed("Bullet"), 0);
}

TEST_F(FinalShotTest, TheLastEnemyAnywhereOrAnyEnemysHeadGetsTheFinalShotBulletAndFreezes) {
    Build();
    Target first = MakeTarget("Gunman1", NPCType::Enemy, -3.0f);
    Target second = MakeTarget("Gunman2", NPCType::Enemy, 3.0f);
    Target civilian = MakeTarget("Civilian", NPCType::Civilian, 0.0f);
    app.RunFrame();
    ASSERT_EQ(registry->currentEnemies.size(), 2u);

    EXPECT_EQ(ShootAt(*first.body), "ordinary") << "a body shot with two enemies left";
    EXPECT_TRUE(first.root->GetComponent<ls::Animator>()->enabled());
    EXPECT_EQ(ShootAt(*civilian.head), "ordinary") << "the kind test fails for a civilian's head";

    EXPECT_EQ(ShootAt(*first.head), "final");
    EXPECT_FALSE(first.root->GetComponent<ls::Animator>()->enabled()) << "the target freezes in place";
    EXPECT_FALSE(boatMover->enabled()) << "boats stop";
    EXPECT_TRUE(second.root->GetComponent<ls::Animator>()->enabled());

    registry->currentEnemies.erase(registry->currentEnemies.begin());
    EXPECT_EQ(ShootAt(*second.body), "final") << "the last enemy, even not in the head";
    EXPECT_FALSE(second.root->GetComponent<ls::Animator>()->enabled());
}

TEST_F(FinalShotTest, AShotTyreIsTakenOffAndItsCarStoppedBeforeTheBulletLeaves) {
    Build();
    auto* road = ls::GameObject::Create("Road")->AddComponent<ls::Path>();
    road->points = {ls::Vec3(-50.0f, 0.0f, 60.0f), ls::Vec3(50.0f, 0.0f, 60.0f)};
    auto* car = ls::GameObject::Create("Car")->AddComponent<ls::PathMover>();
    car->SetPath(road);
    car->StartMove();
    ASSERT_TRUE(car->isMoving());
    auto* wheel = ls::GameObject::Create("Wheel");
    wheel->transform().SetPosition(ls::Vec3(0.0f, 0.0f, 20.0f));
    wheel->AddComponent<ls::BoxCollider>()->SetSize(ls::Vec3(1.0f, 1.0f, 1.0f));
    wheel->AddComponent<Hit_Tyre>()->car = car;
    EXPECT_EQ(ShootAt(*wheel), "ordinary");
    EXPECT_TRUE(wheel->pendingDestroy());
    EXPECT_FALSE(car->isMoving());
    EXPECT_TRUE(wheel->GetComponent<Hit_Tyre>() != nullptr) << "taken off at the end of the frame";
}

}  // namespace
}  // namespace game::test
