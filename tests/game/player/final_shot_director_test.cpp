// The final shot's cameras in turn: the slow-motion shot camera at the rifle while the bullet leaves,
// then a camera riding with the bullet, both gone at the impact so that the impact camera's 0.4 holds,
// and the rig's view back afterwards only while the level plays on; a headshot's banner; a final bullet
// that strikes nothing gives play back at once.

#include "game/player/final_shot_director.h"

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/math/vector.h"
#include "game/player/final_camera_effect.h"
#include "game/player/hit_zones.h"
#include "game/player/last_bullet_effect.h"
#include "tests/game/player/shot_world.h"

namespace game::test {
namespace {

// Stages the last bullet of a level with plain objects standing in for rifle, bullet and struck
// head, and checks who holds the camera and the time scale at each moment. A test starts a shot
// through Fire, then ends it either by handing the impact effect a struck transform or by
// destroying the bullet. The director and the impact effect sit on one object and share the global
// time scale, the session's running flag and the player's objects, so the order of calls and
// frames decides what each check sees.
class FinalShotDirectorTest : public ShotWorld {
  protected:
    FinalShotDirectorTest() {
        ls::RegisterAnimationComponents();
        auto& assets = app.GetSubsystem<ls::Assets>();
        auto* holder = ls::GameObject::Create("FinalCamera");
        // The holder sleeps while its components are added and their templates assigned, so that
        // both wake with their fields filled in.
        holder->SetActive(false);
        impact = holder->AddComponent<FinalCameraEffect>();
        impact->finalCamera = assets.Load<ls::Template>("templates/impact_camera");
        impact->finalTransform = assets.Load<ls::Template>("templates/impact_anchor");
        director = holder->AddComponent<FinalShotDirector>();
        director->shotCamera = assets.Load<ls::Template>("templates/last_bullet_camera");
        director->chaseCamera = assets.Load<ls::Template>("templates/bullet_chase_camera");
        holder->SetActive(true);

        rifle = ls::GameObject::Create("Rifle");
        rifle->transform().SetPosition(ls::Vec3(0.3f, 11.5f, 0.4f));
        bullet = ls::GameObject::Create("FinalBullet");
        head = ls::GameObject::Create("Head");
        head->transform().SetPosition(ls::Vec3(0, 1.7f, 60));
        app.RunFrame();
        // Set after the first frame, when the components have had a chance to start. The test of a
        // decided level clears it again.
        gsm->timeCheck = true;  // in play
    }

    // Runs one frame after the shot begins, so frame counts in the tests start from a shot that is
    // already one frame old.
    void Fire() {
        director->BeginShot(rifle->transform(), *bullet);
        app.RunFrame();
    }

    FinalCameraEffect* impact = nullptr;
    FinalShotDirector* director = nullptr;
    ls::GameObject* rifle = nullptr;
    // A plain object that nothing here moves by itself: a test sets its position by hand or
    // destroys it.
    ls::GameObject* bullet = nullptr;
    ls::GameObject* head = nullptr;
};

TEST_F(FinalShotDirectorTest, ShotCameraAtTheRifleThenTheImpactPaceThenTheViewBack) {
    Fire();
    ls::GameObject* shot = director->shot();
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(shot->GetComponent<LastBulletEffect>(), nullptr);
    // The rifle stands more than 11 units from the origin, so a camera left where it was created
    // would fail this.
    EXPECT_NEAR(ls::Distance(shot->transform().position(), rifle->transform().position()), 0.0f, 1e-4f);
    EXPECT_LT(ls::Time::TimeScale(), 0.01f) << "the game all but freezes as the bullet leaves";
    EXPECT_FALSE(*LevelSession::isGameRunning);
    RunGameSeconds(0.2f);
    EXPECT_FALSE(playerCamera->activeSelf());
    EXPECT_FALSE(playerObject->activeSelf());

    // The handle is taken before the impact because the director lets go of its pointer there, and
    // a handle can still be asked whether the object lives.
    const ls::Handle<ls::GameObject> shotHandle(shot);
    impact->ActiveFinalCamera(head->transform());
    // The director drops the camera within the impact call itself, before another frame has run.
    EXPECT_EQ(director->shot(), nullptr);
    // Several frames rather than one, so that a slow-motion easing still at work would have moved
    // the scale off 0.4.
    app.RunFrames(10);
    EXPECT_FALSE(shotHandle);
    EXPECT_FLOAT_EQ(ls::Time::TimeScale(), 0.4f) << "nothing eases the impact camera's pace away";

    const ls::Handle<ls::GameObject> impactCamera(impact->cam());
    RunGameSeconds(2.1f);
    EXPECT_FALSE(impactCamera) << "the impact camera leaves the scope to the player";
    EXPECT_FLOAT_EQ(ls::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(gameplayScreen->activeSelf());
    EXPECT_TRUE(*LevelSession::isGameRunning);
    EXPECT_TRUE(playerCamera->activeSelf());
    EXPECT_TRUE(playerObject->activeSelf());
}

TEST_F(FinalShotDirectorTest, ChaseCameraRidesWithTheBulletOnceTheRifleWasShownAndGoesAtTheImpact) {
    Fire();
    app.RunFrames(20);  // two thirds of a second: the shot camera still shows the rifle
    EXPECT_EQ(director->chase(), nullptr);
    // With the frame run by Fire, the chase camera has to appear between frames 21 and 41 of the
    // shot, about 0.7 to 1.4 seconds at 30 frames a second.
    app.RunFrames(20);
    ls::GameObject* chase = director->chase();
    ASSERT_NE(chase, nullptr);
    bullet->transform().SetPosition(ls::Vec3(0, 11, 30));
    app.RunFrame();
    EXPECT_NEAR(ls::Distance(chase->transform().position(), ls::Vec3(0, 11, 30) + director->chaseOffset),
                0.0f, 1e-4f)
        << "it rides behind the bullet, which flies along +Z";

    const ls::Handle<ls::GameObject> chaseHandle(chase);
    impact->ActiveFinalCamera(head->transform());
    app.RunFrame();
    EXPECT_FALSE(chaseHandle);
}

TEST_F(FinalShotDirectorTest, AHeadIsToldApartByTheBannerForAWhile) {
    auto* banner = ls::GameObject::Create("headshotBanner");
    banner->SetActive(false);
    director->headshotBanner = ls::Handle<ls::GameObject>(banner);
    auto* arm = ls::GameObject::Create("LeftArm");
    arm->AddComponent<Hit_Body>()->Suffix = 3;
    head->AddComponent<Hit_Body>()->Suffix = 0;
    auto* wall = ls::GameObject::Create("Wall");
    wall->AddComponent<Hit_Normal>();  // a prop's zone: code 0 by default, and no head

    // The two misses of the head come first, while the banner is still hidden. The arm has the
    // right kind of zone with code 3, the wall has code 0 on another kind, so neither the code nor
    // the kind is enough alone.
    for (ls::GameObject* struck : {arm, wall}) {
        Fire();
        impact->ActiveFinalCamera(struck->transform());
        EXPECT_FALSE(banner->activeSelf()) << struck->name();
    }
    Fire();
    impact->ActiveFinalCamera(head->transform());
    EXPECT_TRUE(banner->activeSelf());
    app.RunFrames(60);  // two seconds of real time, at the impact camera's 0.4
    EXPECT_TRUE(banner->activeSelf());
    // Now 80 frames after the impact, so the banner has to go between 2 and about 2.7 real
    // seconds.
    app.RunFrames(20);
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(FinalShotDirectorTest, DecidedLevelKeepsTheImpactCameraUntilItsResultScreen) {
    Fire();
    impact->ActiveFinalCamera(head->transform());
    // Cleared after the impact but before any frame runs, so the level is already decided when the
    // impact camera's time is up. The wait matches the first test's, where the level plays on and
    // the camera goes.
    gsm->timeCheck = false;  // the last enemy is down: the completion is on its way
    const ls::Handle<ls::GameObject> impactCamera(impact->cam());
    RunGameSeconds(2.1f);
    EXPECT_TRUE(impactCamera);
    EXPECT_FLOAT_EQ(ls::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(*LevelSession::isGameRunning);
    EXPECT_FALSE(playerCamera->activeSelf());
}

TEST_F(FinalShotDirectorTest, FinalBulletThatStrikesNothingGivesPlayBackAtOnce) {
    Fire();
    const ls::Handle<ls::GameObject> shotHandle(director->shot());
    // The bullet goes without the impact effect ever being called, which is how the director
    // learns that nothing was struck.
    app.DestroyImmediate(bullet);
    app.RunFrames(2);
    EXPECT_FALSE(shotHandle);
    EXPECT_FLOAT_EQ(ls::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(gameplayScreen->activeSelf());
    EXPECT_TRUE(*LevelSession::isGameRunning);
    EXPECT_TRUE(playerCamera->activeSelf());
    app.RunFrames(5);
    EXPECT_FLOAT_EQ(ls::Time::TimeScale(), 1.0f) << "once given back, the director leaves the pace alone";
}

}  // namespace
}  // namespace game::test
