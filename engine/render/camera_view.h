#pragma once
// What a camera sees, without any GL: its placement, lens, clear and layer mask, and the maths that
// turn them into matrices and rays. Headless runs aim through this too.

#include <cstdint>
#include <span>

#include "engine/core/enum_names.h"
#include "engine/core/rect.h"
#include "engine/math/types.h"

namespace ls {

/// What a camera clears before it draws.
enum class ClearFlags {
    /// Colour to the environment's sky gradient, and depth.
    Skybox,
    /// Colour to the camera's background colour, and depth.
    SolidColor,
    /// Depth only: the camera draws over what earlier cameras drew.
    Depth,
    /// Nothing.
    Nothing,
};

/// Authored as "Skybox", "SolidColor", "Depth", "Nothing".
inline std::span<const EnumName<ClearFlags>> EnumNames(ClearFlags) {
    static constexpr EnumName<ClearFlags> names[] = {{"Skybox", ClearFlags::Skybox},
                                                     {"SolidColor", ClearFlags::SolidColor},
                                                     {"Depth", ClearFlags::Depth},
                                                     {"Nothing", ClearFlags::Nothing}};
    return names;
}

/// A camera's view. Left-handed: the camera looks along its rotation's +Z with +Y up and +X right.
struct CameraView {
    /// World position in metres.
    Vec3 position = kVec3Zero;
    Quat rotation = kQuatIdentity;
    /// Vertical field of view in degrees; kept within [1, 179] when matrices are made.
    float fieldOfView = 60.0f;
    /// Distances in metres to the near and far clipping planes; far is kept beyond near.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// What is cleared before the view is drawn.
    ClearFlags clearFlags = ClearFlags::Skybox;
    /// Used by ClearFlags::SolidColor.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    /// The part of the screen drawn to, as fractions from the bottom left: (0, 0, 1, 1) is all of it.
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
    /// Bit n set: objects on layer n are drawn.
    uint32_t cullingMask = 0xFFFFFFFFu;
};

/// A half line from `origin` along the unit vector `direction`.
struct Ray {
    /// Where the ray starts, in world space.
    Vec3 origin = kVec3Zero;
    /// Unit length.
    Vec3 direction = kVec3Forward;

    /// The point `distance` metres along the ray.
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// World to camera space.
Mat4 ViewMatrix(const CameraView& camera);
/// Camera to clip space for a viewport of aspect `aspect` (width / height), with clip depth -1..1.
/// `farOverride` > 0 replaces the far plane (quality levels shorten the draw distance).
Mat4 ProjectionMatrix(const CameraView& camera, float aspect, float farOverride = 0.0f);
/// The ray from the camera through a point of its viewport given as fractions (0, 0) bottom left to
/// (1, 1) top right; (0.5, 0.5) is the centre of the view. It starts on the near plane.
Ray ViewportPointToRay(const CameraView& camera, float aspect, Vec2 viewportPoint);
/// Where a world point lands in the camera's viewport: x, y as fractions from the bottom left, z the
/// distance in metres in front of the camera (negative behind it).
Vec3 WorldToViewportPoint(const CameraView& camera, float aspect, Vec3 worldPoint);

}  // namespace ls
