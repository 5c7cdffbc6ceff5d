// Spinning props turn a fixed angle per frame whatever the frame rate; self-destroying props end their
// lives after their time of game time, counted from activation or from the first frame.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/effects/arrow_destroy.h"
#include "game/effects/explosions_particle_system_scaler.h"
#include "game/effects/helicopter_wings.h"
#include "game/effects/timed_spinner.h"

namespace game {
namespace {

// The turn about the y axis, in degrees in (-180, 180], read from where the object faces.
float Yaw(const ls::GameObject& object) {
    // An object facing along +z reads 0 and one facing +x reads 90. This is the true turn only
    // while the object rotates about y alone, as the props here do.
    const ls::Vec3 f = object.transform().forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

// The component is attached through a function, so one loop can run props of different types.
struct SpinCase {
    const char* name;
    std::function<void(ls::GameObject&)> attach;
    int frameRate;
    int frames;
    float yaw;  // expected after `frames`
};

TEST(SpinningProps, TurnAFixedAnglePerFrameAtAnyFrameRate) {
    const auto wings = [](ls::GameObject& o) { o.AddComponent<HelicopterWings>(); };
    const auto spinner = [](ls::GameObject& o) {
        o.AddComponent<TimedSpinner>()->Speed = ls::Vec3(0, -15, 0);
    };
    // The wings turn 20 degrees a frame: 4 frames give 80, and 10 give 200, which Yaw reads as
    // -160. The spinner turns -15 a frame, so 3 frames give -45. The same frames at 30 and 60 fps
    // must give the same angle.
    const SpinCase cases[] = {
        {"wings at 30 fps", wings, 30, 4, 80},           {"wings at 60 fps", wings, 60, 4, 80},
        {"wings past a half turn", wings, 30, 10, -160}, {"spinner at 30 fps", spinner, 30, 3, -45},
        {"spinner at 60 fps", spinner, 60, 3, -45},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh application for each case starts with an empty scene and game time at 0.
        ls::Application app;
        ls::Time::SetTargetFrameRate(c.frameRate);
        ls::GameObject* prop = ls::GameObject::Create("Prop");
        c.attach(*prop);
        app.RunFrames(c.frames);
        EXPECT_NEAR(Yaw(*prop), c.yaw, 0.01f);
    }
}

TEST(SpinningProps, WingsTurn600DegreesASecondAt30FramesAndTwiceThatAt60) {
    for (const int fps : {30, 60}) {
        ls::Application app;
        ls::Time::SetTargetFrameRate(fps);
        auto* wings = ls::GameObject::Create("Rotor")->AddComponent<HelicopterWings>();
        float turned = 0;
        float last = Yaw(wings->gameObject());
        // Summed frame times may end just below 1. The slack of 1e-4 prevents an extra frame,
        // whose 20 degrees would break the tolerance of 0.5.
        while (ls::Time::GameTime() < 1.0f - 1e-4f) {
            app.RunFrame();
            float step = Yaw(wings->gameObject()) - last;
            // Yaw jumps from 180 to -180. A step from 180 to -160 reads -340, and adding 360
            // restores the true 20. This works because the wings turn in the positive direction
            // and by far less than a full turn a frame.
            if (step < 0) step += 360;
            turned += step;
            last = Yaw(wings->gameObject());
        }
        // 30 frames of 20 degrees make 600, and 60 frames make 1200.
        EXPECT_NEAR(turned, 600.0f * static_cast<float>(fps) / 30.0f, 0.5f) << fps << " fps";
    }
}

// The lifetime counts from activation, so a prop that first lies inactive has the same value as
// one active from the start.
struct LifetimeCase {
    const char* name;
    std::function<void(ls::GameObject&)> attach;
    float activateAfter;  // seconds the object spends inactive first
    float lifetime;       // from activation
};

void RunUntil(ls::Application& app, float gameTime) {
    while (ls::Time::GameTime() < gameTime) app.RunFrame();
}

TEST(SelfDestroyingProps, EndTheirLivesAfterTheirTime) {
    const auto spinner = [](ls::GameObject& o) { o.AddComponent<TimedSpinner>(); };
    const auto arrow = [](ls::GameObject& o) { o.AddComponent<ArrowDestroy>()->time = 2.5f; };
    const LifetimeCase cases[] = {
        {"spinner active from the start", spinner, 0, 5},
        {"spinner activated later", spinner, 2, 5},
        {"arrow", arrow, 0, 2.5f},
        {"arrow activated later", arrow, 1, 2.5f},
    };
    for (const LifetimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ls::Application app;
        ls::Time::SetTargetFrameRate(30);
        ls::GameObject* prop = ls::GameObject::Create("Prop");
        // Deactivated before the component is attached, so that its time cannot start to run
        // early.
        if (c.activateAfter > 0) prop->SetActive(false);
        c.attach(*prop);
        // The handle turns false once the object is destroyed. The raw pointer must not be used
        // after that, so the checks go through the handle.
        ls::Handle<ls::GameObject> handle(prop);
        if (c.activateAfter > 0) {
            RunUntil(app, c.activateAfter);
            ASSERT_TRUE(handle);
            prop->SetActive(true);
        }
        const float activated = ls::Time::GameTime();
        // The checks stand 0.1 s, three frames at 30 fps, before and after the expected end, which
        // leaves room for the lifetime to start on activation or on the first frame.
        RunUntil(app, activated + c.lifetime - 0.1f);
        EXPECT_TRUE(handle) << "gone too early";
        RunUntil(app, activated + c.lifetime + 0.1f);
        EXPECT_FALSE(handle) << "still alive after its time";
    }
}

TEST(SelfDestroyingProps, SpinnerCountsGameTimeNotRealTime) {
    ls::Application app;
    ls::Time::SetTargetFrameRate(30);
    ls::Handle<ls::GameObject> prop(ls::GameObject::Create("Prop"));
    prop->AddComponent<TimedSpinner>();
    ls::Time::SetTimeScale(0.5f);
    // The spinner lives 5 s. After 4 s of game time it must still exist; the next 90 frames add
    // 1.5 s and bring it to 5.5 s. Counted in real time it would be gone at the first check.
    app.RunFrames(30 * 8);  // 8 real seconds, 4 of game time
    EXPECT_TRUE(prop);
    app.RunFrames(30 * 3);
    EXPECT_FALSE(prop);
}

TEST(ExplosionsParticleSystemScaler, KeepsTheScaleOfItsFirstFrame) {
    ls::Application app;
    auto* scaler = ls::GameObject::Create("Explosion")->AddComponent<ExplosionsParticleSystemScaler>();
    // Set after the component is added but before its first frame, which is when the scale is
    // taken. The later change to 4 must not reach startScale().
    scaler->particlesScale = 2.5f;
    app.RunFrame();
    scaler->particlesScale = 4.0f;
    app.RunFrames(2);
    EXPECT_EQ(scaler->startScale(), 2.5f);
}

}  // namespace
}  // namespace game
