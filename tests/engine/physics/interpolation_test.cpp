// Bodies drawn between physics steps in slow motion, while their transforms keep the simulated pose,
// and the physics cost of frames without a step.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/application.h"
#include "engine/core/draw_poses.h"
#include "engine/core/time.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace ls {
namespace {

class SlowMotion : public ::testing::Test {
  protected:
    // At 0.05 of normal speed and 50 frames a second a 0.02 s step comes once in 20 frames.
    SlowMotion() {
        Time::SetTargetFrameRate(50);
        ball = GameObject::Create("Ball");
        ball->transform().SetPosition(Vec3(0, 10, 0));
        ball->AddComponent<SphereCollider>()->SetRadius(0.1f);
        body = ball->AddComponent<Rigidbody>();
        body->SetVelocity(Vec3(0, 0, 0));
        model = GameObject::Create("Model", &ball->transform());
        model->transform().SetLocalPosition(Vec3(0, 0.5f, 0));
        app.RunFrames(10);  // falling at normal speed
        Time::SetTimeScale(0.05f);
    }
    float DrawnHeight() const { return app.GetSubsystem<DrawPoses>().DrawMatrix(model->transform())[3].y; }

    mutable Application app;
    GameObject* ball;
    GameObject* model;
    Rigidbody* body;
};

TEST_F(SlowMotion, BodiesAreDrawnBetweenStepsAndReadWhereTheyWereSimulated) {
    std::vector<float> drawn;
    std::vector<float> simulated;
    for (int frame = 0; frame < 60; ++frame) {
        app.RunFrame();
        drawn.push_back(DrawnHeight());
        simulated.push_back(model->transform().position().y);
        EXPECT_NEAR(body->drawnPosition().y + 0.5f, drawn.back(), 1e-4f) << "frame " << frame;
    }
    int simulatedChanges = 0;
    for (int frame = 1; frame < 60; ++frame) {
        EXPECT_LT(drawn[frame], drawn[frame - 1]) << "the drawn ball falls every frame, frame " << frame;
        if (simulated[frame] != simulated[frame - 1]) ++simulatedChanges;
    }
    EXPECT_EQ(simulatedChanges, 3) << "game code sees the pose of each step, three steps in 60 frames";
    for (int frame = 0; frame < 60; ++frame)
        EXPECT_GE(drawn[frame], simulated[frame] - 1e-4f) << "drawn between the last two steps";
}

TEST_F(SlowMotion, ABodyMovedByHandIsDrawnWhereItWasPut) {
    app.RunFrames(5);
    ball->transform().SetPosition(Vec3(3, 20, 0));
    app.RunFrame();
    EXPECT_FLOAT_EQ(DrawnHeight(), 20.5f);
    EXPECT_FLOAT_EQ(body->drawnPosition().x, 3.0f);
}

TEST_F(SlowMotion, AKinematicBodyIsDrawnWhereItsObjectIs) {
    body->SetKinematic(true);
    app.RunFrames(30);
    EXPECT_FLOAT_EQ(DrawnHeight(), model->transform().position().y);
}

/// Slows the game from the hit, as the impact camera does.
class SlowOnHit : public Component {
  public:
    long hitInStep = -1;
    void OnCollisionEnter(const Collision&) {
        if (hitInStep >= 0) return;
        hitInStep = Application::Current().GetSubsystem<PhysicsSystem>().stats().steps;
        Time::SetTimeScale(0.05f);
    }
};

TEST(SlowMotionFromAHit, TheStepsLeftInTheFrameOfTheHitFollowTheNewScale) {
    // Ten frames a second, five 0.02 s steps in each: a ball dropped onto a floor slows the game in the
    // step it lands; the rest of that frame is slow motion and holds no further step.
    Application app;
    Time::SetTargetFrameRate(10);
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition(Vec3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->SetSize(Vec3(10, 1, 10));
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition(Vec3(0, 1.2f, 0));
    ball->AddComponent<SphereCollider>()->SetRadius(0.2f);
    ball->AddComponent<Rigidbody>();
    auto* slow = ball->AddComponent<SlowOnHit>();
    PhysicsSystem& physics = app.GetSubsystem<PhysicsSystem>();
    long stepsBefore = 0;
    while (slow->hitInStep < 0 && Time::FrameCount() < 50) {
        stepsBefore = physics.stats().steps;
        app.RunFrame();
    }
    ASSERT_GE(slow->hitInStep, 0);
    EXPECT_EQ(physics.stats().steps, slow->hitInStep) << "no step after the one that hit";
    EXPECT_LT(Time::DeltaTime(), 0.02f * static_cast<float>(slow->hitInStep - stepsBefore) + 0.01f);
}

TEST(PhysicsCost, FramesWithoutAStepSyncOnlyWhatMoved) {
    // A level of still colliders, one falling ball, a ray cast every frame (the crosshair), and slow
    // motion: the frames between steps look at no body that did not move.
    Application app;
    Time::SetTargetFrameRate(50);
    for (int i = 0; i < 300; ++i) {
        GameObject* crate = GameObject::Create("Crate");
        crate->transform().SetPosition(
            Vec3(static_cast<float>(i % 20) * 3, 0, static_cast<float>(i / 20) * 3));
        crate->AddComponent<BoxCollider>();
    }
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition(Vec3(0, 50, 0));
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>();
    Time::SetTimeScale(0.05f);
    PhysicsSystem& physics = app.GetSubsystem<PhysicsSystem>();
    const PhysicsSystem::Stats before = physics.stats();
    for (int frame = 0; frame < 60; ++frame) {
        app.RunFrame();
        RaycastHit hit;
        Physics::Raycast(Vec3(-5, 0.2f, 0), Vec3(1, 0, 0), hit);
    }
    EXPECT_EQ(physics.stats().steps - before.steps, 3);
    EXPECT_LE(physics.stats().bodiesSynced - before.bodiesSynced, 3) << "the ball, once after each step";

    // A crate pushed by hand is seen by the next query.
    GameObject* crate = app.SceneRoots().front();
    crate->transform().SetPosition(Vec3(-2, 0, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(-5, 0.2f, 0), Vec3(1, 0, 0), hit));
    EXPECT_EQ(&hit.collider->gameObject(), crate);
}

}  // namespace
}  // namespace ls
