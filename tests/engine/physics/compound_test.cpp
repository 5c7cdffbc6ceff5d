// A rigid body made of several colliders: those on its object and on children without a body of their
// own. It moves as one, hits and touches name the collider met, and colliders come and go from it.

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace ls {
namespace {

/// Notes the collider of the other side of every touch.
class TouchLog : public Component {
  public:
    std::vector<const Collider*> met;
    void OnCollisionEnter(const Collision& collision) { met.push_back(collision.collider); }
};

class CompoundBody : public ::testing::Test {
  protected:
    // A crate of 1 m with a ball 1.5 m to its right on a child and an arm-like box 1 m above on a
    // grandchild, 3 m over the floor.
    CompoundBody() {
        RegisterPhysicsComponents();
        Time::SetTargetFrameRate(50);
        floor = GameObject::Create("Floor");
        floor->transform().SetPosition(Vec3(0, -0.5f, 0));
        floor->AddComponent<BoxCollider>()->SetSize(Vec3(40, 1, 40));
        floorLog = floor->AddComponent<TouchLog>();

        crate = GameObject::Create("Crate");
        crate->transform().SetPosition(Vec3(0, 3, 0));
        crateBox = crate->AddComponent<BoxCollider>();
        ball = GameObject::Create("Ball", &crate->transform());
        ball->transform().SetLocalPosition(Vec3(1.5f, 0, 0));
        ballCollider = ball->AddComponent<SphereCollider>();
        ballCollider->SetRadius(0.5f);
        GameObject* mast = GameObject::Create("Mast", &ball->transform());
        mast->transform().SetLocalPosition(Vec3(0, 1, 0));
        mastBox = mast->AddComponent<BoxCollider>();
        mastBox->SetSize(Vec3(0.2f, 1, 0.2f));
        body = crate->AddComponent<Rigidbody>();
    }

    Collider* HitFromAbove(float x) {
        RaycastHit hit;
        return Physics::Raycast(Vec3(x, 20, 0), Vec3(0, -1, 0), hit) ? hit.collider : nullptr;
    }

    Application app;
    GameObject* floor;
    TouchLog* floorLog;
    GameObject* crate;
    GameObject* ball;
    BoxCollider* crateBox;
    SphereCollider* ballCollider;
    BoxCollider* mastBox;
    Rigidbody* body;
};

TEST_F(CompoundBody, ItsCollidersMoveAsOneBodyAndAreNamedByHitsAndTouches) {
    EXPECT_EQ(body->colliders(), (std::vector<Collider*>{crateBox, ballCollider, mastBox}));
    for (Collider* part : body->colliders()) {
        EXPECT_EQ(part->attachedRigidbody(), body);
        EXPECT_EQ(part->body(), body->body());
    }
    EXPECT_EQ(HitFromAbove(0), crateBox);
    EXPECT_EQ(HitFromAbove(1.3f), ballCollider);
    EXPECT_EQ(HitFromAbove(1.5f), mastBox) << "the mast stands on the ball, nearer the ray";

    app.RunFrames(100);
    // Fallen as one: the children keep their places on the crate and it rests on the lowest part.
    EXPECT_LT(crate->transform().position().y, 2.0f);
    EXPECT_NEAR(glm::length(ball->transform().position() - crate->transform().position()), 1.5f, 1e-4f);
    ASSERT_FALSE(floorLog->met.empty());
    for (const Collider* met : floorLog->met)
        EXPECT_TRUE(met == crateBox || met == ballCollider) << "a touch names the part that touched";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ball->transform().position() + Vec3(0, 0, -5), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider, ballCollider);
}

TEST_F(CompoundBody, ALimbSwingingOnAKinematicBodyIsMetWhereItIsEveryFrame) {
    body->SetKinematic(true);
    app.RunFrame();
    // The ball swings out and back along x on the crate, as an arm does on a runner's hips.
    for (float x : {2.5f, 3.5f, 4.5f, 3.0f}) {
        ball->transform().SetLocalPosition(Vec3(x, 0, 0));
        app.RunFrame();
        EXPECT_EQ(HitFromAbove(x), mastBox) << x;
        EXPECT_EQ(HitFromAbove(x + 0.35f), ballCollider) << x;
        EXPECT_EQ(body->colliders(), (std::vector<Collider*>{crateBox, ballCollider, mastBox}));
    }
    // Made dynamic, a moved part makes the body anew (its mass spreads over the new shape) and is met.
    body->SetKinematic(false);
    ball->transform().SetLocalPosition(Vec3(-2, 0, 0));
    EXPECT_EQ(HitFromAbove(-2.35f), ballCollider);
}

TEST_F(CompoundBody, CollidersLeaveAndJoinTheShape) {
    body->SetKinematic(true);
    // Moved on the body, a part is met where it now is.
    ball->transform().SetLocalPosition(Vec3(-2.5f, 0, 0));
    EXPECT_EQ(HitFromAbove(-2.5f), mastBox);
    EXPECT_EQ(HitFromAbove(1.5f), floor->GetComponent<BoxCollider>()) << "nothing is left where it was";

    // A trigger keeps a body of its own; solid again, it is a part again.
    ballCollider->SetTrigger(true);
    EXPECT_EQ(body->colliders(), (std::vector<Collider*>{crateBox, mastBox}));
    EXPECT_EQ(ballCollider->attachedRigidbody(), nullptr);
    EXPECT_NE(ballCollider->body(), body->body());
    ballCollider->SetTrigger(false);
    EXPECT_EQ(body->colliders().size(), 3u);

    // A child that takes a rigid body of its own takes its part of the tree along.
    Rigidbody* ballBody = ball->AddComponent<Rigidbody>();
    EXPECT_EQ(body->colliders(), (std::vector<Collider*>{crateBox}));
    EXPECT_EQ(ballBody->colliders(), (std::vector<Collider*>{ballCollider, mastBox}));
    ballBody->SetEnabled(false);
    EXPECT_EQ(body->colliders().size(), 1u) << "its colliders stand alone while it is off";
    EXPECT_EQ(mastBox->attachedRigidbody(), nullptr);
    EXPECT_EQ(HitFromAbove(-2.5f), mastBox);

    // Without the rigid body every collider stands alone and still, and is still met.
    ballBody->SetEnabled(true);
    body->SetEnabled(false);
    EXPECT_EQ(crateBox->attachedRigidbody(), nullptr);
    EXPECT_TRUE(crateBox->body());
    EXPECT_EQ(HitFromAbove(0), crateBox);
    EXPECT_EQ(HitFromAbove(-2.5f), mastBox);
    ballCollider->SetEnabled(false);
    app.RunFrames(5);
    EXPECT_EQ(ballBody->colliders(), (std::vector<Collider*>{mastBox}));
}

}  // namespace
}  // namespace ls
