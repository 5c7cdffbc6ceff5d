/*
 * Checks the camera mathematics on plain CameraView values, with no application or graphics
 * context. Points are sent through the projection and view matrices, and viewport points are
 * turned into rays and back, so the two directions test each other. The conventions held here are
 * left-handed axes, forward along +Z and a clip depth from -1 to 1.
 */
#include "engine/render/camera_view.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/math/quaternion.h"

namespace ls {
namespace {

TEST(RenderCameraView, ProjectionIsLeftHandedWithTheCameraLookingAlongPlusZ) {
    CameraView camera;
    // The view matrix stands on the right, so it is applied first: world to camera space, then to
    // clip space.
    const Mat4 vp = ProjectionMatrix(camera, 16.0f / 9.0f) * ViewMatrix(camera);
    const auto ndc = [&](Vec3 p) {
        const Vec4 clip = vp * Vec4(p, 1.0f);
        // The division by w turns clip coordinates into normalised ones; for a point behind the
        // camera it still gives numbers, which the last check relies on.
        return Vec3(clip) / clip.w;
    };
    EXPECT_NEAR(ndc({0, 0, 10}).x, 0.0f, 1e-5f);
    EXPECT_GT(ndc({1, 0, 10}).x, 0.0f);              // +X is right
    EXPECT_GT(ndc({0, 1, 10}).y, 0.0f);              // +Y is up
    EXPECT_LT(ndc({0, 0, 5}).z, ndc({0, 0, 50}).z);  // depth grows forwards
    EXPECT_NEAR(ndc({0, 0, camera.nearClipPlane}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(ndc({0, 0, camera.farClipPlane}).z, 1.0f, 1e-3f);
    EXPECT_GT(std::abs(ndc({0, 0, -10}).z), 1.0f);  // behind the camera is outside the volume
}

TEST(RenderCameraView, FarOverrideMovesTheFarPlane) {
    CameraView camera;
    // The third argument takes the place of the view's own far plane, so a point at 100 lands on
    // depth 1.
    const Mat4 p = ProjectionMatrix(camera, 1.0f, 100.0f);
    const Vec4 clip = p * Vec4(0, 0, 100, 1);
    EXPECT_NEAR(clip.z / clip.w, 1.0f, 1e-4f);
}

TEST(RenderCameraView, CentreRayFollowsTheCamerasForward) {
    CameraView camera;
    camera.position = Vec3(3, 2, 1);
    camera.rotation = Euler(20, 90, 0);
    const Ray ray = ViewportPointToRay(camera, 1.5f, Vec2(0.5f, 0.5f));
    const Vec3 forward = Forward(camera.rotation);
    EXPECT_NEAR(glm::dot(ray.direction, forward), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(ray.origin, camera.position + forward * camera.nearClipPlane), 0.0f, 1e-5f);
}

TEST(RenderCameraView, ViewportPointsRoundTripThroughRays) {
    CameraView camera;
    camera.position = Vec3(-4, 1, 7);
    camera.rotation = Euler(-10, 35, 5);
    camera.fieldOfView = 40;
    const float aspect = 4.0f / 3.0f;
    // Two corners and two lopsided points: (0.25, 0.8) would come back wrong if the axes were
    // swapped or one were mirrored, which the centre could not show.
    const Vec2 points[] = {{0, 0}, {1, 1}, {0.25f, 0.8f}, {0.9f, 0.1f}};
    for (Vec2 p : points) {
        const Ray ray = ViewportPointToRay(camera, aspect, p);
        // Every point along a ray projects to the same viewport point, so the distance of 25 is a
        // free choice.
        const Vec3 back = WorldToViewportPoint(camera, aspect, ray.GetPoint(25.0f));
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
        EXPECT_GT(back.z, 0.0f);
    }
    // A negative z is how a caller can tell that a point lies behind the camera.
    EXPECT_LT(WorldToViewportPoint(camera, aspect, camera.position - Forward(camera.rotation)).z, 0.0f);
}

}  // namespace
}  // namespace ls
