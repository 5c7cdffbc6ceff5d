// The rifle rig's look: sway and breath, shot kick, limits and yaw wrap, the run multiplier, move
// commands, the first-frame set-up and the camera bob.

#include "game/player/fps_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "engine/math/vector.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/player/register_player.h"

namespace game {
namespace {

/// Degrees above the horizon that `t` looks.
float Elevation(const ls::Transform& t) {
    // The forward vector has length 1, so its y is the sine of the elevation: 0.5 gives 30
    // degrees. Rounding can push y slightly past 1, where asin returns NaN, hence the clamp.
    return std::asin(ls::Clamp(t.forward().y, -1.0f, 1.0f)) * ls::kRad2Deg;
}

// A rifle rig standing on a ground box, built the way a loaded scene builds it: inactive while its
// parts are put together and its fields authored, then woken. Frames run at the gameplay's 30 a second,
// the rate the look's per-frame steps are tuned for.
struct RigWorld {
    explicit RigWorld(const std::function<void(RigWorld&)>& author = {}) {
        RegisterPlayerTypes();
        ls::Time::SetTargetFrameRate(30);
        auto* ground = ls::GameObject::Create("Ground");
        ground->transform().SetPosition(ls::Vec3(0.0f, -0.5f, 0.0f));
        ground->AddComponent<ls::BoxCollider>()->SetSize(ls::Vec3(40.0f, 1.0f, 40.0f));

        player = ls::GameObject::Create("Player");
        rig = ls::GameObject::Create("Rig", &player->transform());
        rig->SetActive(false);
        // A 2 m capsule with its feet on the ground.
        rig->transform().SetPosition(ls::Vec3(0.0f, 1.0f, 0.0f));
        fps = rig->AddComponent<FPSController>();
        eyes = ls::GameObject::Create("Eyes", &rig->transform());
        eyes->transform().SetLocalPosition(ls::Vec3(0.0f, 0.6f, 0.0f));
        camera = eyes->AddComponent<ls::Camera>();
        if (author) author(*this);
        rig->SetActive(true);
    }

    // Create takes no application argument, so this member has to exist before the constructor
    // body runs. The pointers below do not own their objects, and nothing here deletes them.
    ls::Application app;
    ls::GameObject* player = nullptr;
    ls::GameObject* rig = nullptr;
    ls::GameObject* eyes = nullptr;
    FPSController* fps = nullptr;
    ls::Camera* camera = nullptr;
};

TEST(FPSController, SwayFollowsTheRandomDrawsAndHoldingTheBreathFadesItsEffectByATenthPerFrame) {
    // At 30 frames a second each frame takes one step of the sway; at 60, half of one, so that the aim
    // drifts as far in a second at either rate.
    for (int rate : {30, 60}) {
        RigWorld world([](RigWorld& w) { w.fps->Noise = true; });
        ls::Time::SetTargetFrameRate(rate);
        const float step = 30.0f / static_cast<float>(rate);
        world.app.random().Seed(11);
        ls::Random mirror(11);
        FPSController& fps = *world.fps;

        float expectedX = 0.0f;
        float expectedY = 0.0f;
        // Breathing for 60 frames, holding for 40, breathing again for 40.
        for (int frame = 0; frame < 140; ++frame) {
            if (frame == 60) fps.Holdbreath(0.0f);
            if (frame == 100) fps.Holdbreath(1.0f);
            const float breathBefore = fps.breathHolderVal;
            const float targetXBefore = fps.rotationXtemp;
            const float targetYBefore = fps.rotationYtemp;
            world.app.RunFrame();

            const float r1 = static_cast<float>(mirror.Range(-10, 10));
            const float r2 = static_cast<float>(mirror.Range(-10, 10));
            const float time = ls::Time::GameTime();
            expectedX += step * (fps.noiseX * std::cos(time) * r1 / 5.0f - expectedX) / 100.0f;
            expectedY += step * (fps.noiseY * std::sin(time) * r2 / 5.0f - expectedY) / 100.0f;
            ASSERT_FLOAT_EQ(fps.noisedeltaX, expectedX) << rate << " fps, frame " << frame;
            ASSERT_FLOAT_EQ(fps.noisedeltaY, expectedY) << rate << " fps, frame " << frame;

            // The sway reaches the look scaled by the breath factor of the frame.
            ASSERT_NEAR(fps.rotationXtemp - targetXBefore, fps.noisedeltaX * breathBefore * step, 1e-6f)
                << rate << " fps, frame " << frame;
            ASSERT_NEAR(fps.rotationYtemp - targetYBefore, fps.noisedeltaY * breathBefore * step, 1e-6f)
                << rate << " fps, frame " << frame;
            const float target = frame >= 60 && frame < 100 ? 0.0f : 1.0f;
            ASSERT_NEAR(fps.breathHolderVal, target + (breathBefore - target) * std::pow(0.9f, step), 1e-6f)
                << rate << " fps, frame " << frame;
        }
        if (rate == 30) {
            EXPECT_NEAR(fps.breathHolderVal, 1.0f - std::pow(0.9f, 40.0f) * (1.0f - std::pow(0.9f, 40.0f)),
                        1e-4f);
        }

        // Paused, the sway stands still and the look's target with it.
        ls::Time::SetTimeScale(0.0f);
        const float heldX = fps.rotationXtemp;
        world.app.RunFrames(30);
        EXPECT_EQ(fps.rotationXtemp, heldX) << rate << " fps";
    }
}

TEST(FPSController, WithNoiseClearTheAimDoesNotSwayAtAll) {
    RigWorld world([](RigWorld& w) { w.rig->transform().SetLocalRotation(ls::Euler(0.0f, 30.0f, 0.0f)); });
    FPSController& fps = *world.fps;
    world.app.RunFrames(120);
    // Exact equality is meant: with Noise clear not even a tiny amount may be added, since it
    // would build up frame after frame.
    EXPECT_EQ(fps.rotationXtemp, 0.0f);
    EXPECT_EQ(fps.rotationYtemp, 0.0f);
    EXPECT_LT(ls::Angle(world.rig->transform().localRotation(), ls::Euler(0.0f, 30.0f, 0.0f)), 1e-3f);

    // Sway built up, then switched off: it stops at once and the look's target stays put.
    fps.Noise = true;
    world.app.RunFrames(60);
    // Without sway built up first, the zero checks below would prove nothing.
    ASSERT_NE(fps.noisedeltaX, 0.0f);
    fps.Noise = false;
    world.app.RunFrame();
    EXPECT_EQ(fps.noisedeltaX, 0.0f);
    EXPECT_EQ(fps.noisedeltaY, 0.0f);
    const float heldX = fps.rotationXtemp;
    const float heldY = fps.rotationYtemp;
    world.app.RunFrames(30);
    EXPECT_EQ(fps.rotationXtemp, heldX);
    EXPECT_EQ(fps.rotationYtemp, heldY);
}

TEST(FPSController, AShotKicksTheViewUpSmoothlyAndItSettlesBackByATwentiethPerFrame) {
    RigWorld world;
    FPSController& fps = *world.fps;
    world.app.RunFrame();
    fps.Stun(10.0f);
    float kick = 10.0f;
    float shown = 0.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        world.app.RunFrame();
        kick -= kick / 20.0f;
        ASSERT_FLOAT_EQ(fps.stunY, kick);
        // The view climbs into the kick over a few frames: never more than half of it in one.
        const float elevation = Elevation(world.rig->transform());
        ASSERT_LE(std::abs(elevation - shown), 5.0f + 1e-3f) << "frame " << frame;
        shown = elevation;
        highest = std::max(highest, elevation);
    }
    EXPECT_GT(highest, 7.0f) << "the kick is felt";
    EXPECT_NEAR(shown, kick, 0.15f) << "and then the view settles with it, a frame behind";
    EXPECT_NEAR(kick, 10.0f * std::pow(0.95f, 30.0f), 1e-4f);

    // In game time: paused, the kick holds where it is.
    ls::Time::SetTimeScale(0.0f);
    world.app.RunFrames(10);
    EXPECT_FLOAT_EQ(fps.stunY, kick);
}

TEST(FPSController, PitchStaysWithinItsLimitsAndTheLookSmoothsTowardsItsTarget) {
    RigWorld world;
    FPSController& fps = *world.fps;
    world.app.RunFrame();

    // One frame of look: the target takes the whole input, the smoothed angle 1 - 0.6 of it.
    fps.Aim(ls::Vec2(0.0f, 1.0f));
    world.app.RunFrame();
    // A look of 1 moves the target by 15 degrees, and the smoothed angle then covers 0.4 of the
    // gap: 15 * 0.4 = 6.
    EXPECT_FLOAT_EQ(fps.rotationYtemp, 15.0f);
    EXPECT_NEAR(fps.rotationY, 6.0f, 1e-4f);
    EXPECT_NEAR(Elevation(world.rig->transform()), 6.0f, 1e-3f);

    for (float look : {10.0f, -10.0f}) {
        // One call is enough, as the look stays in force until the next Aim. At 150 degrees a
        // frame the target meets its limit on the first frame, and 40 frames shrink even the 120
        // degree gap of the second sweep to almost nothing.
        fps.Aim(ls::Vec2(0.0f, look));
        for (int frame = 0; frame < 40; ++frame) {
            world.app.RunFrame();
            ASSERT_LE(std::abs(fps.rotationYtemp), 60.0f);
            ASSERT_LE(std::abs(fps.rotationY), 60.0f);
            ASSERT_LE(std::abs(Elevation(world.rig->transform())), 60.001f);
        }
        EXPECT_NEAR(fps.rotationY, look > 0 ? 60.0f : -60.0f, 1e-3f);
    }
}

TEST(FPSController, ItsLookMathsForetellWhereAnInputTurnsTheView) {
    // What a scenario's aim asks of the look: the angles to a point, the turn an input gives and what the
    // smoothing keeps each frame, at either frame rate, on a rig turned by its parent and zoomed.
    for (int rate : {30, 60}) {
        RigWorld world([](RigWorld& w) {
            w.player->transform().SetRotation(ls::AngleAxis(30.0f, ls::kVec3Up));
            w.fps->sensitivityXMult = 0.4f;
            w.fps->sensitivityYMult = 0.25f;
        });
        ls::Time::SetTargetFrameRate(rate);
        FPSController& fps = *world.fps;
        world.app.RunFrame();

        // The camera rides above the turning rig, so a turn moves it a little: a second look corrects that.
        const ls::Vec3 point(-12.0f, 7.0f, 25.0f);
        for (int look = 0; look < 2; ++look) {
            const ls::Vec2 angles = fps.LookAnglesTo(point).value();
            const ls::Vec2 turn = angles - fps.Heading();
            const ls::Vec2 perUnit = fps.TurnFor(ls::Vec2(1.0f, 1.0f));
            fps.Aim(ls::Vec2(turn.x / perUnit.x, turn.y / perUnit.y));
            world.app.RunFrame();
            fps.Aim(ls::Vec2(0.0f, 0.0f));
            EXPECT_NEAR(fps.rotationXtemp, angles.x, 1e-3f);
            EXPECT_NEAR(fps.rotationYtemp, angles.y, 1e-3f);
            for (int frame = 0; frame < rate; ++frame) {
                const float kept = fps.SmoothingKeptAfter(1.0f / static_cast<float>(rate));
                const ls::Vec2 expected = angles + (ls::Vec2(fps.rotationX, fps.rotationY) - angles) * kept;
                world.app.RunFrame();
                ASSERT_NEAR(fps.rotationX, expected.x, 1e-3f) << rate << " frames a second, frame " << frame;
                ASSERT_NEAR(fps.rotationY, expected.y, 1e-3f) << rate << " frames a second, frame " << frame;
            }
        }
        // Come to rest, the camera looks at the point.
        const ls::Vec3 towards = ls::Normalized(point - world.camera->transform().position());
        EXPECT_GT(ls::Dot(world.camera->transform().forward(), towards), std::cos(0.05f * ls::kDeg2Rad))
            << rate;
    }
}

TEST(FPSController, AYawReachingAFullTurnStartsAgainFromZero) {
    struct Case {
        float rotationX, rotationXtemp;
        float afterX, afterXtemp;
    };
    // The smoothed yaw decides, not the target. In the last case the target of -365 is past a full
    // turn, but the smoothed angle only gets to -340 - 0.4 * 25 = -350, so both are kept. When the
    // turn is reached both go to exactly 0 and the excess is dropped: 361 becomes 0, not 1.
    const Case cases[] = {
        {355.0f, 370.0f, 0.0f, 0.0f},      // smoothed to 361
        {-355.0f, -370.0f, 0.0f, 0.0f},    // smoothed to -361
        {354.0f, 360.0f, 356.4f, 360.0f},  // below a full turn: kept
        {-340.0f, -365.0f, -350.0f, -365.0f},
    };
    for (const Case& c : cases) {
        RigWorld world;
        FPSController& fps = *world.fps;
        fps.rotationX = c.rotationX;
        fps.rotationXtemp = c.rotationXtemp;
        world.app.RunFrame();
        EXPECT_NEAR(fps.rotationX, c.afterX, 1e-3f) << c.rotationX << " towards " << c.rotationXtemp;
        EXPECT_FLOAT_EQ(fps.rotationXtemp, c.afterXtemp) << c.rotationX << " towards " << c.rotationXtemp;
        const float yaw = ls::EulerAngles(world.rig->transform().localRotation()).y;
        // The angle read back from a rotation may lie in another turn, with -350 coming out as 10,
        // so the difference is taken around the circle.
        EXPECT_NEAR(ls::DeltaAngle(yaw, c.afterX), 0.0f, 1e-2f);
    }
}

TEST(FPSController, ClampAngleWrapsOneTurnThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // One turn is added below -360 or taken off above 360, and only then is the range applied. 800
    // becomes 440 and is clamped to 360, because a second turn is not removed. Exactly -360 does
    // not wrap, so within 60 degrees either way it gives -60, while -361 gives -1.
    const Case cases[] = {
        {-400.0f, -360.0f, 360.0f, -40.0f},  {400.0f, -360.0f, 360.0f, 40.0f},
        {-360.0f, -360.0f, 360.0f, -360.0f}, {360.0f, -360.0f, 360.0f, 360.0f},
        {370.0f, -60.0f, 60.0f, 10.0f},      {-361.0f, -60.0f, 60.0f, -1.0f},
        {100.0f, -60.0f, 60.0f, 60.0f},      {-100.0f, -60.0f, 60.0f, -60.0f},
        {-360.0f, -60.0f, 60.0f, -60.0f},    {25.0f, -60.0f, 60.0f, 25.0f},
        {800.0f, -360.0f, 360.0f, 360.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(FPSController::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
}

TEST(FPSController, ARunMultiplierReturnsTowardsOneAtTheRateOfTheFrameTime) {
    for (int fpsRate : {60, 30}) {
        RigWorld world;
        ls::Time::SetTargetFrameRate(fpsRate);
        world.fps->Boost(1.7f);
        CharacterMotor& motor = *world.fps->motor;
        EXPECT_FLOAT_EQ(motor.boostMults, 1.7f);
        const float dt = 1.0f / static_cast<float>(fpsRate);
        world.app.RunFrame();
        EXPECT_NEAR(motor.boostMults, 1.7f - 0.7f * dt, 1e-5f) << fpsRate << " fps";
        world.app.RunFrames(fpsRate - 1);
        // Each frame removes the fraction dt of what exceeds 1. After one second that leaves about
        // 1.255 at 60 frames a second and 1.253 at 30: close, but not the same, so the expected
        // value has to follow the rate.
        EXPECT_NEAR(motor.boostMults, 1.0f + 0.7f * std::pow(1.0f - dt, static_cast<float>(fpsRate)), 1e-4f)
            << fpsRate << " fps";
    }
}

TEST(FPSController, MoveEasesTheInputAndTurnsItByTheLooksYawOnly) {
    RigWorld world([](RigWorld& w) {
        // Target and smoothed angle start out equal, so there is nothing to ease and the yaw is
        // exactly 90 degrees when the moves are checked.
        w.fps->rotationX = w.fps->rotationXtemp = 90.0f;
        w.fps->rotationY = w.fps->rotationYtemp = 30.0f;  // pitch must not tilt the move
    });
    FPSController& fps = *world.fps;
    world.app.RunFrame();
    ASSERT_NEAR(Elevation(world.rig->transform()), 30.0f, 1e-3f);

    struct Case {
        ls::Vec3 input, expected;
    };
    // The length is limited to 1 and then squared, and the result is turned by the yaw. For (-0.3,
    // 0, 0.4) the length 0.5 becomes 0.25, giving (-0.15, 0, 0.2); a yaw of 90 degrees takes +Z to
    // +X and +X to -Z, hence (0.2, 0, 0.15). The zero input guards against dividing by a length of
    // 0.
    const Case cases[] = {
        {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},   {{0.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, 0.5f}, {0.25f, 0.0f, 0.0f}},  {{0.6f, 0.0f, 0.8f}, {0.8f, 0.0f, -0.6f}},
        {{-0.3f, 0.0f, 0.4f}, {0.2f, 0.0f, 0.15f}}, {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        fps.Move(c.input);
        // The raw input is kept here, before it is limited, eased or turned.
        EXPECT_EQ(fps.direction, c.input);
        const ls::Vec3 got = fps.motor->inputMoveDirection;
        EXPECT_LT(ls::Distance(got, c.expected), 1e-5f) << "(" << c.input.x << ", " << c.input.z << ") gave ("
                                                        << got.x << ", " << got.y << ", " << got.z << ")";
    }
}

TEST(FPSController, TheLookTurnsFPSmainWhichWakesBesideTheRig) {
    ls::GameObject* main = nullptr;
    RigWorld world([&](RigWorld& w) {
        // Created under the rig on purpose, so that the parent check below proves that waking the
        // controller moved it up to the player.
        main = ls::GameObject::Create("Main", &w.rig->transform());
        w.fps->FPSmain = main;
        w.fps->FPSCamera = w.camera;
    });
    EXPECT_EQ(main->transform().parent(), &world.player->transform());
    FPSController& fps = *world.fps;
    fps.Aim(ls::Vec2(1.0f, 0.0f));
    world.app.RunFrame();
    EXPECT_NEAR(ls::EulerAngles(main->transform().localRotation()).y, 6.0f, 1e-3f);
    // With FPSmain set the look goes there and the rig itself stays unturned, so the move below
    // has to take its yaw from the look and not from the rig.
    EXPECT_LT(ls::Angle(world.rig->transform().localRotation(), ls::kQuatIdentity), 1e-4f);

    fps.Aim(ls::Vec2(0.0f, 0.0f));
    fps.Move(ls::Vec3(0.0f, 0.0f, 1.0f));
    // No frame has run since the look was cleared, so the yaw is still the 6 degrees of the single
    // smoothing step.
    const float yaw = 6.0f * ls::kDeg2Rad;
    EXPECT_LT(ls::Distance(fps.motor->inputMoveDirection, ls::Vec3(std::sin(yaw), 0.0f, std::cos(yaw))),
              1e-4f);
}

TEST(FPSController, OnItsFirstFrameItTakesTheCameraRestPoseAndTheRigsOrientation) {
    RigWorld world([](RigWorld& w) {
        w.rig->transform().SetLocalRotation(ls::Euler(0.0f, 45.0f, 0.0f));
        w.eyes->transform().SetLocalRotation(ls::Euler(0.0f, 0.0f, 5.0f));
        w.rig->AddComponent<ls::Rigidbody>()->SetKinematic(true);
    });
    FPSController& fps = *world.fps;
    world.app.RunFrame();
    EXPECT_EQ(fps.FPSCamera.Get(), world.camera);
    EXPECT_EQ(fps.localCameraPositionTemp, ls::Vec3(0.0f, 0.6f, 0.0f));
    EXPECT_LT(ls::Angle(fps.localCameraRotationTemp, ls::Euler(0.0f, 0.0f, 5.0f)), 1e-3f);
    EXPECT_LT(ls::Angle(fps.originalRotation, ls::Euler(0.0f, 45.0f, 0.0f)), 1e-3f);
    const uint8_t frozen = world.rig->GetComponent<ls::Rigidbody>()->freeze();
    // The value is a set of bits and others may be set too, so only the rotation bits are
    // compared.
    EXPECT_EQ(frozen & ls::kFreezeRotation, ls::kFreezeRotation);

    // The look starts from the authored orientation.
    fps.Aim(ls::Vec2(2.0f, 0.0f));
    world.app.RunFrame();
    // A look of 2 moves the target by 30 degrees, of which the first frame covers 0.4: 12 degrees
    // on top of the authored 45.
    EXPECT_NEAR(ls::EulerAngles(world.rig->transform().localRotation()).y, 45.0f + 12.0f, 1e-3f);
}

TEST(FPSController, ARigWithoutACameraSaysSoOnceAndStillTurnsAndMoves) {
    std::vector<std::string> lines;
    // The sink is shared by the whole program and writes into a local vector, so the previous one
    // has to be put back before the test returns. The inner block ends first, so a line logged
    // while the world is torn down would count as well.
    ls::LogSink previous = ls::SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    {
        // The eyes go before the rig wakes, so the controller has no camera to find. The world's
        // eyes and camera pointers dangle from here on and must not be used in this test.
        RigWorld world([](RigWorld& w) { ls::Application::Current().DestroyImmediate(w.eyes); });
        FPSController& fps = *world.fps;
        fps.Aim(ls::Vec2(1.0f, 0.0f));
        fps.CameraForceRotation(ls::Vec3(0.0f, 0.0f, 10.0f));
        world.app.RunFrames(5);  // the look's target reaches 75 degrees
        fps.Move(ls::Vec3(0.0f, 0.0f, 1.0f));
        // The smoothed yaw trails a target that keeps moving: after five frames it has reached
        // about 54 of the 75 degrees.
        EXPECT_GT(ls::EulerAngles(world.rig->transform().localRotation()).y, 50.0f);
        EXPECT_LT(fps.localCameraRotationOffset.z, 10.0f);
        EXPECT_GT(ls::Magnitude(fps.motor->inputMoveDirection), 0.99f);
    }
    ls::SetLogSink(std::move(previous));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Player/Rig"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("FPSCamera"), std::string::npos) << lines[0];
}

TEST(FPSController, HideGunSwitchesTheGunViewAndDoesNothingWithoutOne) {
    RigWorld world;
    FPSController& fps = *world.fps;
    fps.HideGun(false);  // no gun view authored
    auto* gun = ls::GameObject::Create("Gun", &world.rig->transform())->AddComponent<ls::Camera>();
    fps.GunView = gun;
    // The argument is the new enabled state of the gun view, so false hides the gun and true shows
    // it.
    fps.HideGun(false);
    EXPECT_FALSE(gun->enabled());
    fps.HideGun(true);
    EXPECT_TRUE(gun->enabled());
}

TEST(FPSController, StandingStillTheCameraSettlesAtItsBobHeightAndAForcedTurnFades) {
    RigWorld world;
    FPSController& fps = *world.fps;
    world.app.RunFrames(180);
    // Standing: amplitude 1, frequency 0, so the camera rests 0.3 m above its authored place.
    EXPECT_LT(ls::Magnitude(fps.motor->velocity()), 1.0f);
    EXPECT_LT(ls::Distance(world.eyes->transform().localPosition(), ls::Vec3(0.0f, 0.9f, 0.0f)), 0.01f);

    // A forced turn: its pitch turns the camera and fades; its roll never tilts the horizon.
    fps.CameraForceRotation(ls::Vec3(4.0f, 0.0f, 10.0f));
    ls::Time::SetTargetFrameRate(50);  // one physics step a frame
    world.app.RunFrame();
    EXPECT_NEAR(fps.localCameraRotationOffset.z, 10.0f * (1.0f - 0.06f), 1e-4f);
    const auto angles = [&] { return ls::EulerAngles(world.eyes->transform().localRotation()); };
    const auto off = [](float degrees) { return std::min(degrees, 360.0f - degrees); };
    EXPECT_GT(off(angles().x), 0.05f);
    for (int frame = 0; frame < 250; ++frame) {
        world.app.RunFrame();
        ASSERT_LT(off(angles().z), 1e-3f) << "frame " << frame;
    }
    EXPECT_LT(fps.localCameraRotationOffset.z, 0.01f);
    EXPECT_LT(off(angles().x), 0.1f);
}

}  // namespace
}  // namespace game
