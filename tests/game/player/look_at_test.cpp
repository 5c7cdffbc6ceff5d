// The shot camera's LookAt: no turning without a target, facing the target once given, and the hooks
// its animation calls.

#include "game/player/look_at.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "game/player/register_player.h"

namespace game {
namespace {

// Runs LookAt on a bare camera object and watches its rotation from frame to frame. The rotation
// is kept while there is no target, follows the target after SetLookObject, and is kept again once
// the target is destroyed. The animation hooks are called directly, since their effect shows
// without running a frame.
TEST(LookAt, DoesNotTurnWithoutATargetAndFacesTheTargetOnceGiven) {
    ls::Application app;
    RegisterPlayerTypes();
    auto* camera = ls::GameObject::Create("PresetCamera");
    const ls::Quat start = ls::Euler(ls::Vec3(5.0f, 20.0f, 0.0f));
    camera->transform().SetRotation(start);
    auto* look = camera->AddComponent<LookAt>();
    auto* bullet = ls::GameObject::Create("Bullet");
    bullet->transform().SetPosition(ls::Vec3(-3.0f, 4.0f, 12.0f));

    app.RunFrames(3);
    EXPECT_NEAR(ls::Angle(camera->transform().rotation(), start), 0.0f, 1e-3f);

    look->SetLookObject(bullet);
    // The second position lies behind the first view, so the camera has to follow the target each
    // frame and not just aim once in SetLookObject.
    for (ls::Vec3 at : {ls::Vec3(-3.0f, 4.0f, 12.0f), ls::Vec3(8.0f, -2.0f, -1.0f)}) {
        bullet->transform().SetPosition(at);
        app.RunFrame();
        // The camera was never moved from the origin, so the normalized target position is the
        // direction to it.
        EXPECT_GT(ls::Dot(camera->transform().forward(), ls::Normalized(at)), 0.9999f);
    }

    const ls::Quat held = camera->transform().rotation();
    // Losing the target must leave the last rotation in place, with no turn back to the starting
    // one.
    app.Destroy(bullet);
    app.RunFrames(2);
    EXPECT_NEAR(ls::Angle(camera->transform().rotation(), held), 0.0f, 1e-3f);
}

TEST(LookAt, TheAnimationHooksShowTheParticlesAndHideTheTrail) {
    ls::Application app;
    RegisterPlayerTypes();
    auto* look = ls::GameObject::Create("PresetCamera")->AddComponent<LookAt>();
    auto* sparks = ls::GameObject::Create("Sparks");
    sparks->SetActive(false);
    auto* trail = ls::GameObject::Create("Trail");
    look->particleObject = ls::Handle<ls::GameObject>(sparks);
    look->disableObject = ls::Handle<ls::GameObject>(trail);

    // This hook must leave both objects as they are, so it is checked before the other two change
    // them.
    look->EnableMotionBlur();
    EXPECT_FALSE(sparks->activeSelf());
    EXPECT_TRUE(trail->activeSelf());
    look->EnableParticles();
    look->DisableTrail();
    EXPECT_TRUE(sparks->activeSelf());
    EXPECT_FALSE(trail->activeSelf());
}

}  // namespace
}  // namespace game
