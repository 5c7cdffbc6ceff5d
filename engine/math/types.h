#pragma once

// The engine's vector, quaternion and matrix types. Axes are left-handed: +X right, +Y up, +Z forward.
// GLM's rotation formulas are used unchanged; read in these axes, a positive angle about an axis turns
// clockwise when looking from the axis' tip back towards the origin (so a yaw of +90 turns +Z into +X).
//
// Pitfall: GLM vectors and matrices are NOT zero-initialised by their default constructor. Give every
// field an initialiser (`Vec3 position = kVec3Zero;`).

#include <glm/ext/quaternion_float.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace ls {

/// Two 32-bit floats (x, y): screen positions in pixels, texture coordinates, 2D directions.
using Vec2 = glm::vec2;
/// Three 32-bit floats (x, y, z): positions in metres, directions, scales, Euler triples in degrees.
using Vec3 = glm::vec3;
/// Four 32-bit floats (x, y, z, w).
using Vec4 = glm::vec4;
/// A rotation as a unit quaternion. Pitfall: GLM's constructor takes (w, x, y, z) in that order.
using Quat = glm::quat;
/// A 4x4 column-major matrix (`m[column][row]`), for column vectors: `m * Vec4(p, 1)`.
using Mat4 = glm::mat4;

/// An RGBA colour, each channel usually in [0, 1]; white and opaque by default.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    /// Exact, channel by channel.
    bool operator==(const Color&) const = default;
};

/// (0, 0, 0).
inline constexpr Vec3 kVec3Zero{0.0f, 0.0f, 0.0f};
/// (1, 1, 1), the identity scale.
inline constexpr Vec3 kVec3One{1.0f, 1.0f, 1.0f};
/// +Y, world up.
inline constexpr Vec3 kVec3Up{0.0f, 1.0f, 0.0f};
/// +Z, world forward (the direction a camera with no rotation looks).
inline constexpr Vec3 kVec3Forward{0.0f, 0.0f, 1.0f};
/// +X, world right.
inline constexpr Vec3 kVec3Right{1.0f, 0.0f, 0.0f};
/// No rotation (w = 1).
inline constexpr Quat kQuatIdentity{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace ls
