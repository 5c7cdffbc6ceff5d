// The Space key throws every listed ball sideways and pushes it up; without the key nothing moves.

#include "game/effects/ball_control.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/physics/colliders.h"

namespace game {
namespace {

TEST(BallControl, SpaceThrowsTheBallsSidewaysAndPushesThemUp) {
    ls::Application app;
    auto* control = ls::GameObject::Create("Balls")->AddComponent<BallControl>();
    for (int i = 0; i < 3; ++i) {
        ls::GameObject* ball = ls::GameObject::Create("Ball");
        // Placed 2 apart with boxes of 0.5, so the balls do not touch and no contact changes their
        // velocities.
        ball->transform().SetPosition(ls::Vec3(static_cast<float>(i) * 2, 0, 0));
        ball->AddComponent<ls::BoxCollider>()->SetSize(ls::Vec3(0.5f));
        auto* body = ball->AddComponent<ls::Rigidbody>();
        // Without gravity a vertical velocity can come only from the push.
        body->SetUseGravity(false);
        control->balls.emplace_back(body);
    }
    app.RunFrames(3);
    for (const auto& ball : control->balls)
        EXPECT_EQ(ball->velocity(), ls::kVec3Zero) << "moved without the key";

    ls::Input().TapKey(ls::KeyCode::Space);
    // After the frame of the key press the sideways velocity is already there while the vertical
    // one is still exactly 0. The push up shows in the velocity only after the next frame, which
    // is why the two are checked one frame apart.
    app.RunFrame();
    for (const auto& ball : control->balls) {
        const ls::Vec3 v = ball->velocity();
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_LT(std::hypot(v.x, v.z), 29.0f + 1e-3f);
        EXPECT_GT(std::hypot(v.x, v.z), 0.0f);
    }
    app.RunFrame();
    for (const auto& ball : control->balls) EXPECT_GT(ball->velocity().y, 0.0f) << "not pushed up";
}

}  // namespace
}  // namespace game
