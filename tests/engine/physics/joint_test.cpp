// Joints of the physics world and the joint components: a hinge keeps to its range, a cone twist keeps
// its swing inside the cone, bodies stay where the joint holds them, and a joint goes with its bodies.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/physics/colliders.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/physics/physics_helpers.h"

namespace ls {
namespace {

/// A 1 m bar along +X whose left end is at `end`.
BodyId AddBar(PhysicsWorld& world, Vec3 end) {
    BodyDesc desc;
    desc.type = BodyType::Dynamic;
    desc.shape = ShapeDesc::Box(Vec3(0.5f, 0.05f, 0.05f));
    desc.position = end + Vec3(0.5f, 0, 0);
    return world.CreateBody(desc);
}

float Degrees(float radians) { return radians * 57.29578f; }

TEST(JointTest, AHingeSwingsOnlyAboutItsAxisAndWithinItsLimits) {
    // A level bar hinged to the world at its left end about Z falls under gravity until the limit.
    struct Case {
        bool useLimits;
        float lower;
        float upper;
        float restAngle;  // about +Z from level; falling turns the bar's free end down
    };
    const Case cases[] = {{true, -30, 30, -30}, {true, -60, 10, -60}, {false, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "limits " << c.lower << ".." << c.upper << (c.useLimits ? "" : " off"));
        PhysicsWorld world;
        const BodyId bar = AddBar(world, Vec3(0, 2, 0));
        JointDesc desc;
        desc.type = JointType::Hinge;
        desc.body = bar;
        desc.anchor = Vec3(0, 2, 0);
        desc.axis = Vec3(0, 0, 1);
        desc.useLimits = c.useLimits;
        desc.lowerLimit = c.lower;
        desc.upperLimit = c.upper;
        const JointId hinge = world.CreateJoint(desc);
        ASSERT_TRUE(world.IsValid(hinge));
        float lowest = 0;
        for (int i = 0; i < 400; ++i) {
            world.Step(kStep);
            // The held end stays at the anchor, and the bar never leaves the plane square to Z.
            const Vec3 end = world.Position(bar) + Rotate(world.Rotation(bar), Vec3(-0.5f, 0, 0));
            ASSERT_NEAR(glm::length(end - Vec3(0, 2, 0)), 0.0f, 0.02f) << "step " << i;
            ASSERT_NEAR(world.Position(bar).z, 0.0f, 1e-3f);
            lowest = std::min(lowest, world.HingeAngle(hinge));
        }
        const Vec3 along = Rotate(world.Rotation(bar), Vec3(1, 0, 0));
        const float angle = Degrees(std::atan2(along.y, along.x));
        if (c.useLimits) {
            EXPECT_NEAR(angle, c.restAngle, 3.0f) << "comes to rest on its limit";
            EXPECT_GE(lowest, c.lower - 3.0f);
        } else {
            EXPECT_LT(lowest, -150.0f) << "free, it swings through the bottom and up the other side";
        }
    }
}

TEST(JointTest, AConeTwistKeepsTheSwingInsideItsCone) {
    // A bone hanging from a fixed shoulder, kicked hard sideways and forwards: its line never leaves a
    // cone of the swing limits around straight down.
    struct Case {
        float swing1;
        float swing2;
        Vec3 kick;
    };
    const Case cases[] = {{30, 30, Vec3(6, 0, 0)}, {60, 20, Vec3(0, 0, 6)}, {20, 60, Vec3(5, 0, 5)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "swings " << c.swing1 << " / " << c.swing2);
        PhysicsWorld world;
        BodyDesc bone;
        bone.type = BodyType::Dynamic;
        bone.shape = ShapeDesc::Capsule(0.05f, 0.6f);
        bone.position = Vec3(0, 1.7f, 0);
        const BodyId arm = world.CreateBody(bone);
        JointDesc desc;
        desc.type = JointType::ConeTwist;
        desc.body = arm;
        desc.anchor = Vec3(0, 2, 0);
        desc.axis = Vec3(0, -1, 0);
        desc.swingAxis = Vec3(0, 0, 1);
        desc.swingLimit1 = c.swing1;
        desc.swingLimit2 = c.swing2;
        ASSERT_TRUE(world.IsValid(world.CreateJoint(desc)));
        world.AddForce(arm, c.kick, ForceMode::VelocityChange);
        const float widest = std::max(c.swing1, c.swing2);
        float largest = 0;
        float gap = 0;
        auto shoulderGap = [&] {
            const Vec3 top = world.Position(arm) + Rotate(world.Rotation(arm), Vec3(0, 0.3f, 0));
            return glm::length(top - Vec3(0, 2, 0));
        };
        for (int i = 0; i < 200; ++i) {
            world.Step(kStep);
            const Vec3 down = Rotate(world.Rotation(arm), Vec3(0, -1, 0));
            largest = std::max(largest, Degrees(std::acos(std::clamp(-down.y, -1.0f, 1.0f))));
            gap = std::max(gap, shoulderGap());
        }
        EXPECT_LT(gap, 0.06f) << "the shoulder gives a little under the kick, never more";
        EXPECT_LT(shoulderGap(), 0.01f) << "and closes again";
        EXPECT_LE(largest, widest + 6.0f);
        EXPECT_GE(largest, std::min(c.swing1, c.swing2) - 6.0f) << "the kick reached the cone's edge";
    }
}

TEST(JointTest, AJointGoesWithEitherOfItsBodies) {
    PhysicsWorld world;
    const BodyId upper = AddBar(world, Vec3(0, 2, 0));
    const BodyId lower = AddBar(world, Vec3(1, 2, 0));
    JointDesc desc;
    desc.type = JointType::Hinge;
    desc.body = lower;
    desc.connected = upper;
    desc.anchor = Vec3(1, 2, 0);
    desc.axis = Vec3(0, 0, 1);
    const JointId elbow = world.CreateJoint(desc);
    ASSERT_TRUE(world.IsValid(elbow));
    world.SetEnabled(upper, false);
    StepFor(world, 0.2f);  // the joint holds nothing while one body is out
    world.SetEnabled(upper, true);
    world.DestroyBody(upper);
    EXPECT_FALSE(world.IsValid(elbow));
    StepFor(world, 0.2f);
    EXPECT_LT(world.Position(lower).y, 2.0f) << "the lower bar falls freely";

    desc.connected = upper;  // stale now
    EXPECT_FALSE(world.IsValid(world.CreateJoint(desc)));
}

TEST(JointComponents, ABoneHangsFromItsParentAndLetsGoWhenTheParentLeaves) {
    RegisterPhysicsComponents();
    Application app;
    Time::SetTargetFrameRate(50);
    GameObject* shoulder = GameObject::Create("Shoulder");
    shoulder->transform().SetPosition(Vec3(0, 2, 0));
    auto* parent = shoulder->AddComponent<Rigidbody>();
    parent->SetKinematic(true);
    GameObject* arm = GameObject::Create("Arm", &shoulder->transform());
    arm->transform().SetLocalPosition(Vec3(0.3f, 0, 0));
    arm->AddComponent<BoxCollider>()->SetSize(Vec3(0.6f, 0.1f, 0.1f));
    auto* elbow = arm->AddComponent<HingeJoint>();
    ASSERT_NE(arm->GetComponent<Rigidbody>(), nullptr) << "a joint brings its rigid body";
    elbow->connectedBody = Handle<Rigidbody>(parent);
    elbow->anchor = Vec3(-0.3f, 0, 0);
    elbow->axis = Vec3(0, 0, 1);
    elbow->useLimits = true;
    elbow->lowerLimit = -45;
    elbow->upperLimit = 45;
    app.RunFrames(100);
    ASSERT_TRUE(elbow->joint());
    EXPECT_NEAR(elbow->angle(), -45.0f, 3.0f);
    const Vec3 held = arm->transform().TransformPoint(Vec3(-0.3f, 0, 0));
    EXPECT_NEAR(glm::length(held - Vec3(0, 2, 0)), 0.0f, 0.02f);
    EXPECT_NEAR(Degrees(std::asin(-arm->transform().right().y)), 45.0f, 3.0f);

    // Moving the kinematic shoulder carries the arm along; taking its body away lets the arm fall.
    shoulder->transform().SetPosition(Vec3(1, 2, 0));
    app.RunFrames(25);
    EXPECT_NEAR(arm->transform().TransformPoint(Vec3(-0.3f, 0, 0)).x, 1.0f, 0.05f);
    parent->SetEnabled(false);
    EXPECT_FALSE(elbow->joint());
    const float before = arm->transform().position().y;
    app.RunFrames(25);
    EXPECT_LT(arm->transform().position().y, before - 0.5f);
}

}  // namespace
}  // namespace ls
