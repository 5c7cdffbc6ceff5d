#include "engine/render/shadow_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/math/quaternion.h"

namespace ls {
namespace {

const Vec3 kSun = glm::normalize(Vec3(0.4f, -1.0f, 0.3f));

/// Where `world` lands in a map of `side` texels, in texels from its corner.
Vec2 Texel(const SunShadow& shadow, Vec3 world, int side) {
    const Vec4 clip = shadow.viewProjection * Vec4(world, 1.0f);
    return (Vec2(clip) * 0.5f + 0.5f) * static_cast<float>(side);
}

bool InMap(const SunShadow& shadow, Vec3 world) {
    const Vec4 clip = shadow.viewProjection * Vec4(world, 1.0f);
    return std::abs(clip.x) < 1 && std::abs(clip.y) < 1 && std::abs(clip.z) < 1;
}

TEST(RenderShadowMap, TheMapStandsStillOnItsTexelsAsTheViewTurns) {
    // A fixed point of the ground keeps the same place within its texel while the camera turns a little:
    // the map moves by whole texels only, so shadow edges do not crawl.
    CameraView camera;
    camera.position = Vec3(3, 20, -7);
    const Vec3 post(10, 0, 30);
    const SunShadow before = FitSunShadow(camera, 16.0f / 9.0f, 70, 400, kSun, 1024);
    for (const float yaw : {0.3f, 1.7f, 4.0f}) {
        camera.rotation = AngleAxis(yaw, kVec3Up);
        const SunShadow after = FitSunShadow(camera, 16.0f / 9.0f, 70, 400, kSun, 1024);
        ASSERT_FLOAT_EQ(after.texelSize, before.texelSize);
        const Vec2 a = Texel(before, post, 1024);
        const Vec2 b = Texel(after, post, 1024);
        EXPECT_NEAR(std::remainder(a.x - b.x, 1.0f), 0.0f, 0.02f) << yaw;
        EXPECT_NEAR(std::remainder(a.y - b.y, 1.0f), 0.0f, 0.02f) << yaw;
    }
}

TEST(RenderShadowMap, AZoomedViewReachesAsFarAsItMagnifiesUpToTheDrawDistance) {
    CameraView camera;
    camera.position = Vec3(0, 10, 0);
    const Vec3 near(0, 0, 40);
    const Vec3 far(0, 0, 300);

    const SunShadow wide = FitSunShadow(camera, 16.0f / 9.0f, 70, 400, kSun, 1024);
    EXPECT_TRUE(InMap(wide, near));
    EXPECT_TRUE(InMap(wide, near - kSun * 60.0f)) << "casters towards the sun";
    EXPECT_FALSE(InMap(wide, far));
    EXPECT_FLOAT_EQ(wide.reach, 70);

    camera.fieldOfView = 6;  // ten times the magnification: the map reaches to the draw distance
    const SunShadow zoomed = FitSunShadow(camera, 16.0f / 9.0f, 70, 400, kSun, 1024);
    EXPECT_TRUE(InMap(zoomed, far));
    EXPECT_FLOAT_EQ(zoomed.reach, 400);
    EXPECT_GT(zoomed.texelSize, wide.texelSize);
}

}  // namespace
}  // namespace ls
