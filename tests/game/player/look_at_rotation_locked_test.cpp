// LookAtRotationLocked: locked, it turns about the vertical axis only, whatever the target's height;
// unlocked, it faces the target fully.

#include "game/player/look_at_rotation_locked.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/application.h"
#include "engine/math/vector.h"
#include "game/player/register_player.h"

namespace game {
namespace {

// Stands a marker at height 2 and moves one target around it, running a frame after each move so
// that the component can turn the marker. The same positions are used twice, first with
// isLockRotation on and then with it off.
TEST(LookAtRotationLocked, LockedItNeverTiltsAndUnlockedItFacesTheTargetFully) {
    ls::Application app;
    RegisterPlayerTypes();
    auto* marker = ls::GameObject::Create("Marker");
    marker->transform().SetPosition(ls::Vec3(0.0f, 2.0f, 0.0f));
    auto* look = marker->AddComponent<LookAtRotationLocked>();
    auto* target = ls::GameObject::Create("Target");
    look->lookAtTarget = ls::Handle<ls::GameObject>(target);

    // The heights range from level with the marker to 898 above it at only 0.5 to the side, where
    // the unlocked direction is almost vertical.
    const ls::Vec3 targets[] = {{5.0f, 2.0f, 5.0f},
                                {5.0f, 60.0f, 5.0f},
                                {-3.0f, -40.0f, 1.0f},
                                {0.5f, 900.0f, 0.0f},
                                {-2.0f, -0.5f, -7.0f}};
    look->isLockRotation = true;
    for (const ls::Vec3& at : targets) {
        target->transform().SetPosition(at);
        app.RunFrame();
        const ls::Transform& t = marker->transform();
        EXPECT_NEAR(t.forward().y, 0.0f, 1e-5f) << at.x << " " << at.y << " " << at.z;
        EXPECT_NEAR(t.up().y, 1.0f, 1e-5f);
        // The marker stands at x = z = 0, so the target's x and z already give the horizontal
        // direction. A dot product above 0.9999 allows about 0.8 degrees.
        const ls::Vec3 flat = ls::Normalized(ls::Vec3(at.x, 0.0f, at.z));
        EXPECT_GT(ls::Dot(t.forward(), flat), 0.9999f);
    }

    look->isLockRotation = false;
    for (const ls::Vec3& at : targets) {
        target->transform().SetPosition(at);
        app.RunFrame();
        // The marker's position is subtracted here because its height of 2 now matters.
        EXPECT_GT(ls::Dot(marker->transform().forward(), ls::Normalized(at - ls::Vec3(0.0f, 2.0f, 0.0f))),
                  0.9999f);
    }
}

}  // namespace
}  // namespace game
