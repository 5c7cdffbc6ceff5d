// The plain slow-motion camera: 0.05 of normal speed while its object is active, 1 when it goes, and
// the dummy rifle left standing where it was.

#include "game/player/custom_action_camera.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/math/vector.h"
#include "game/player/register_player.h"

namespace game {
namespace {

// Drives CustomActionCamera through nothing but its object's active state: the camera is authored
// while inactive, then switched on, moved and switched off, with the shared time scale and the
// rifle's parent and world position checked along the way.
TEST(CustomActionCamera, SlowsTheGameWhileActiveAndLeavesTheDummyRifleWhereItWas) {
    ls::Application app;
    RegisterPlayerTypes();
    auto* camera = ls::GameObject::Create("CustomActionCamera");
    camera->transform().SetPosition(ls::Vec3(3.0f, 1.0f, -2.0f));
    camera->SetActive(false);
    auto* custom = camera->AddComponent<CustomActionCamera>();
    auto* gun = ls::GameObject::Create("DummyRifle", &camera->transform());
    gun->transform().SetLocalPosition(ls::Vec3(0.0f, -0.2f, 0.5f));
    custom->dummyGun = ls::Handle<ls::GameObject>(gun);

    camera->SetActive(true);
    EXPECT_FLOAT_EQ(ls::Time::TimeScale(), 0.05f);
    EXPECT_EQ(gun->transform().parent(), nullptr);
    // The detach must keep the world position: (3, 1, -2) plus the local (0, -0.2, 0.5) is (3,
    // 0.8, -1.5), as the camera is not rotated.
    EXPECT_NEAR(ls::Distance(gun->transform().position(), ls::Vec3(3.0f, 0.8f, -1.5f)), 0.0f, 1e-5f);

    // A rifle that still hung from the camera would follow this jump.
    camera->transform().SetPosition(ls::Vec3(50.0f, 0.0f, 0.0f));
    app.RunFrames(3);
    EXPECT_NEAR(ls::Distance(gun->transform().position(), ls::Vec3(3.0f, 0.8f, -1.5f)), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(ls::Time::TimeScale(), 0.05f);

    camera->SetActive(false);
    EXPECT_FLOAT_EQ(ls::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace game
