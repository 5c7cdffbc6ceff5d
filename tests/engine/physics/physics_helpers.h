#pragma once

// Small builders shared by the physics tests.

#include "engine/physics/physics_world.h"

namespace ls {

/// The physics step the game runs at, seconds.
inline constexpr float kStep = 0.02f;

inline BodyId AddBox(PhysicsWorld& world, Vec3 center, Vec3 halfExtents, int layer = kDefaultLayer,
                     BodyType type = BodyType::Static, bool isTrigger = false) {
    BodyDesc desc;
    desc.type = type;
    desc.shape = ShapeDesc::Box(halfExtents);
    desc.position = center;
    desc.layer = layer;
    desc.isTrigger = isTrigger;
    return world.CreateBody(desc);
}

inline BodyId AddBall(PhysicsWorld& world, Vec3 center, float radius, BodyType type = BodyType::Dynamic,
                      bool isTrigger = false) {
    BodyDesc desc;
    desc.type = type;
    desc.shape = ShapeDesc::Sphere(radius);
    desc.position = center;
    desc.isTrigger = isTrigger;
    return world.CreateBody(desc);
}

/// A static floor 40 m square whose top is at height `top`.
inline BodyId AddFloor(PhysicsWorld& world, float top = 0.0f) {
    return AddBox(world, Vec3(0.0f, top - 0.5f, 0.0f), Vec3(20.0f, 0.5f, 20.0f));
}

inline void StepFor(PhysicsWorld& world, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) world.Step(kStep);
}

}  // namespace ls
