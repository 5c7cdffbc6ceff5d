/*
 * Converts between world space, camera space and viewport fractions for a CameraView. The ray and
 * point functions mirror each other: both scale by the tangent of half the clamped field of view,
 * so a point on a ray maps back to the fraction it was cast through. The projection clamps the
 * lens the same way, which keeps aiming in step with the picture.
 */
#include "engine/render/camera_view.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/math/quaternion.h"

namespace ls {

namespace {

// At 180 degrees the tangent of the half angle has no finite value, and at 0 the view has no size.
float ClampedFov(const CameraView& camera) { return std::clamp(camera.fieldOfView, 1.0f, 179.0f); }
float ClampedNear(const CameraView& camera) { return std::max(camera.nearClipPlane, 1e-4f); }

}  // namespace

Mat4 ViewMatrix(const CameraView& camera) {
    return glm::inverse(TRS(camera.position, camera.rotation, kVec3One));
}

Mat4 ProjectionMatrix(const CameraView& camera, float aspect, float farOverride) {
    const float nearPlane = ClampedNear(camera);
    // Equal planes would make the projection divide by zero, so far stays at least 0.1% beyond
    // near.
    const float farPlane = std::max(farOverride > 0 ? farOverride : camera.farClipPlane, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(ClampedFov(camera)), std::max(aspect, 1e-4f), nearPlane,
                                 farPlane);
}

Ray ViewportPointToRay(const CameraView& camera, float aspect, Vec2 viewportPoint) {
    const float halfHeight = std::tan(glm::radians(ClampedFov(camera)) * 0.5f);
    // A point one metre ahead: at 90 degrees halfHeight is 1, so with aspect 2 the fraction (1,
    // 0.5) gives (2, 0, 1).
    const Vec3 local((viewportPoint.x * 2.0f - 1.0f) * halfHeight * aspect,
                     (viewportPoint.y * 2.0f - 1.0f) * halfHeight, 1.0f);
    const Vec3 direction = glm::normalize(Rotate(camera.rotation, local));
    // The near plane is perpendicular to the view axis, so the start lies `near / local.z` along the ray.
    const float toNear = ClampedNear(camera) * glm::length(local);
    return Ray{camera.position + direction * toNear, direction};
}

Vec3 WorldToViewportPoint(const CameraView& camera, float aspect, Vec3 worldPoint) {
    const Vec3 local = Rotate(Inverse(camera.rotation), worldPoint - camera.position);
    const float halfHeight = std::tan(glm::radians(ClampedFov(camera)) * 0.5f);
    const float depth = local.z;
    // Guards the divisions for points level with the camera; the returned z keeps the true depth.
    const float safeDepth = std::abs(depth) < 1e-6f ? 1e-6f : depth;
    return Vec3(local.x / (safeDepth * halfHeight * aspect) * 0.5f + 0.5f,
                local.y / (safeDepth * halfHeight) * 0.5f + 0.5f, depth);
}

}  // namespace ls
