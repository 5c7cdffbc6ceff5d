// SmoothFollow on the impact camera: it turns to face its target without moving, and its object goes
// five seconds of game time after each activation.

#include "game/player/smooth_follow.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/math/vector.h"
#include "game/player/register_player.h"

namespace game {
namespace {

TEST(SmoothFollow, FacesTheTargetWithoutMovingAndGoesFiveGameSecondsAfterItAppears) {
    ls::Application app;
    RegisterPlayerTypes();
    ls::Time::SetTargetFrameRate(30);
    ls::Time::SetTimeScale(0.5f);
    auto* cam = ls::GameObject::Create("ImpactCamera");
    cam->transform().SetPosition(ls::Vec3(1.0f, 2.0f, 3.0f));
    auto* follow = cam->AddComponent<SmoothFollow>();
    ls::Handle<ls::GameObject> alive(cam);
    auto* anchor = ls::GameObject::Create("ImpactAnchor");
    anchor->transform().SetPosition(ls::Vec3(1.0f, 2.0f, 13.0f));

    app.RunFrame();
    EXPECT_NEAR(cam->transform().forward().z, 1.0f, 1e-5f);  // no target yet: not turned
    follow->target = ls::Handle<ls::GameObject>(anchor);
    anchor->transform().SetPosition(ls::Vec3(11.0f, 2.0f, 3.0f));
    app.RunFrame();
    EXPECT_GT(ls::Dot(cam->transform().forward(), ls::Vec3(1.0f, 0.0f, 0.0f)), 0.9999f);
    EXPECT_EQ(cam->transform().position(), ls::Vec3(1.0f, 2.0f, 3.0f));

    // Five seconds of game time at half speed: 300 frames of 1/30 s in all.
    app.RunFrames(296);
    EXPECT_TRUE(alive);
    app.RunFrames(3);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace game
