// Ragdoll budget: a ragdoll of 15 bones (pelvis, spine, chest, neck, head; upper arms, forearms and hands;
// thighs and calves) held by cone-twist and hinge joints, tumbling onto the ground, costs under 0.1 ms per
// physics step: on the world alone, and as components in an application (sync and write-back included).
// Slow motion over a still level: a frame without a step costs next to nothing however many colliders
// stand in the level.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/physics/colliders.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace ls {
namespace {

constexpr float kStep = 0.02f;
// Frames of tumbling before the ragdoll is stood up again (it would come to rest and sleep).
constexpr int kStepsPerFall = 75;

/// A bone from `top` down to `bottom`, hanging from `parent` at its top (-1: the root).
struct Bone {
    Vec3 top;
    Vec3 bottom;
    float radius;
    int parent;
    JointType joint;
};

// Standing at the origin, facing +Z.
const std::vector<Bone>& Skeleton() {
    static const std::vector<Bone> bones = {
        {{0, 0.90f, 0}, {0, 1.05f, 0}, 0.12f, -1, JointType::ConeTwist},         // 0 pelvis
        {{0, 1.05f, 0}, {0, 1.25f, 0}, 0.12f, 0, JointType::ConeTwist},          // 1 spine
        {{0, 1.25f, 0}, {0, 1.45f, 0}, 0.13f, 1, JointType::ConeTwist},          // 2 chest
        {{0, 1.45f, 0}, {0, 1.55f, 0}, 0.05f, 2, JointType::ConeTwist},          // 3 neck
        {{0, 1.55f, 0}, {0, 1.78f, 0}, 0.10f, 3, JointType::ConeTwist},          // 4 head
        {{-0.2f, 1.42f, 0}, {-0.2f, 1.12f, 0}, 0.05f, 2, JointType::ConeTwist},  // 5 upper arm
        {{-0.2f, 1.12f, 0}, {-0.2f, 0.87f, 0}, 0.04f, 5, JointType::Hinge},      // 6 forearm
        {{-0.2f, 0.87f, 0}, {-0.2f, 0.77f, 0}, 0.04f, 6, JointType::ConeTwist},  // 7 hand
        {{0.2f, 1.42f, 0}, {0.2f, 1.12f, 0}, 0.05f, 2, JointType::ConeTwist},    // 8
        {{0.2f, 1.12f, 0}, {0.2f, 0.87f, 0}, 0.04f, 8, JointType::Hinge},        // 9
        {{0.2f, 0.87f, 0}, {0.2f, 0.77f, 0}, 0.04f, 9, JointType::ConeTwist},    // 10
        {{-0.1f, 0.90f, 0}, {-0.1f, 0.50f, 0}, 0.07f, 0, JointType::ConeTwist},  // 11 thigh
        {{-0.1f, 0.50f, 0}, {-0.1f, 0.08f, 0}, 0.06f, 11, JointType::Hinge},     // 12 calf
        {{0.1f, 0.90f, 0}, {0.1f, 0.50f, 0}, 0.07f, 0, JointType::ConeTwist},    // 13
        {{0.1f, 0.50f, 0}, {0.1f, 0.08f, 0}, 0.06f, 13, JointType::Hinge},       // 14
    };
    return bones;
}

Vec3 Middle(const Bone& bone) { return (bone.top + bone.bottom) * 0.5f; }
float Length(const Bone& bone) { return glm::length(bone.bottom - bone.top); }

/// The limits of the bench's joints: knees and elbows bend one way, the rest swing in a cone.
void Limit(JointDesc& desc) {
    desc.axis = desc.type == JointType::Hinge ? Vec3(1, 0, 0) : Vec3(0, -1, 0);
    desc.swingAxis = Vec3(1, 0, 0);
    desc.swingLimit1 = 60;
    desc.swingLimit2 = 30;
    desc.twistLimit = 20;
    desc.lowerLimit = -120;
    desc.upperLimit = 0;
}

/// A ragdoll in a world with a floor, stood up and given a shove every kStepsPerFall steps.
class WorldRagdoll {
  public:
    WorldRagdoll() {
        BodyDesc floor;
        floor.shape = ShapeDesc::Box(Vec3(20, 0.5f, 20));
        floor.position = Vec3(0, -0.5f, 0);
        world.CreateBody(floor);
        for (const Bone& bone : Skeleton()) {
            BodyDesc desc;
            desc.type = BodyType::Dynamic;
            desc.shape = ShapeDesc::Capsule(bone.radius, Length(bone) + 2 * bone.radius);
            desc.position = Middle(bone);
            desc.mass = 40 * bone.radius;
            desc.angularDrag = 0.6f;
            bodies.push_back(world.CreateBody(desc));
        }
        for (size_t i = 0; i < Skeleton().size(); ++i) {
            const Bone& bone = Skeleton()[i];
            if (bone.parent < 0) continue;
            JointDesc desc;
            desc.type = bone.joint;
            desc.body = bodies[i];
            desc.connected = bodies[static_cast<size_t>(bone.parent)];
            desc.anchor = bone.top;
            Limit(desc);
            world.CreateJoint(desc);
        }
    }
    void StandUp() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            world.SetTransform(bodies[i], Middle(Skeleton()[i]), kQuatIdentity);
            world.SetVelocity(bodies[i], Vec3(0, 0, 0));
            world.SetAngularVelocity(bodies[i], Vec3(0, 0, 0));
        }
        world.AddForce(bodies[4], Vec3(0, 0, 4), ForceMode::VelocityChange);  // a shot to the head
    }

    PhysicsWorld world;
    std::vector<BodyId> bodies;
};

void BM_RagdollStep(benchmark::State& state) {
    WorldRagdoll ragdoll;
    int step = 0;
    for (auto _ : state) {
        if (step++ % kStepsPerFall == 0) {
            state.PauseTiming();
            ragdoll.StandUp();
            state.ResumeTiming();
        }
        ragdoll.world.Step(kStep);
    }
    benchmark::DoNotOptimize(ragdoll.world.Position(ragdoll.bodies[0]));
}
BENCHMARK(BM_RagdollStep)->Unit(benchmark::kMicrosecond);

/// The same ragdoll as game objects: nested bones with Rigidbody, CapsuleCollider and a joint each.
void BM_RagdollFrameInApplication(benchmark::State& state) {
    RegisterPhysicsComponents();
    Application app;
    Time::SetTargetFrameRate(50);  // one physics step a frame
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->SetSize(Vec3(40, 1, 40));
    std::vector<GameObject*> objects;
    for (const Bone& bone : Skeleton()) {
        Transform* parent =
            bone.parent < 0 ? nullptr : &objects[static_cast<size_t>(bone.parent)]->transform();
        GameObject* object = GameObject::Create("Bone", parent);
        object->transform().SetPosition(Middle(bone));
        auto* capsule = object->AddComponent<CapsuleCollider>();
        capsule->SetRadius(bone.radius);
        capsule->SetHeight(Length(bone) + 2 * bone.radius);
        object->AddComponent<Rigidbody>()->SetMass(40 * bone.radius);
        objects.push_back(object);
    }
    for (size_t i = 0; i < Skeleton().size(); ++i) {
        const Bone& bone = Skeleton()[i];
        if (bone.parent < 0) continue;
        Joint* joint = nullptr;
        JointDesc limits;
        limits.type = bone.joint;
        Limit(limits);
        if (bone.joint == JointType::Hinge) {
            auto* hinge = objects[i]->AddComponent<HingeJoint>();
            hinge->useLimits = true;
            hinge->lowerLimit = limits.lowerLimit;
            hinge->upperLimit = limits.upperLimit;
            joint = hinge;
        } else {
            auto* cone = objects[i]->AddComponent<ConeTwistJoint>();
            cone->swingAxis = limits.swingAxis;
            cone->swingLimit1 = limits.swingLimit1;
            cone->swingLimit2 = limits.swingLimit2;
            cone->twistLimit = limits.twistLimit;
            joint = cone;
        }
        joint->connectedBody =
            Handle<Rigidbody>(objects[static_cast<size_t>(bone.parent)]->GetComponent<Rigidbody>());
        joint->anchor = objects[i]->transform().InverseTransformPoint(bone.top);
        joint->axis = limits.axis;
    }
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kStepsPerFall == 0) {
            state.PauseTiming();
            for (size_t i = 0; i < objects.size(); ++i) {
                objects[i]->transform().SetPositionAndRotation(Middle(Skeleton()[i]), kQuatIdentity);
                objects[i]->GetComponent<Rigidbody>()->SetVelocity(Vec3(0, 0, 0));
                objects[i]->GetComponent<Rigidbody>()->SetAngularVelocity(Vec3(0, 0, 0));
            }
            objects[4]->GetComponent<Rigidbody>()->AddForce(Vec3(0, 0, 4), ForceMode::VelocityChange);
            state.ResumeTiming();
        }
        app.RunFrame();
    }
}
BENCHMARK(BM_RagdollFrameInApplication)->Unit(benchmark::kMicrosecond);

/// Slow motion (0.05) in a level of 1,000 still colliders with one body falling and a ray cast every
/// frame: 19 frames in 20 run no step.
void BM_SlowMotionFrameOverAStillLevel(benchmark::State& state) {
    RegisterPhysicsComponents();
    Application app;
    Time::SetTargetFrameRate(50);
    Time::SetTimeScale(0.05f);
    for (int i = 0; i < 1000; ++i) {
        GameObject* crate = GameObject::Create("Crate");
        crate->transform().SetPosition(
            Vec3(static_cast<float>(i % 40) * 4, 0, static_cast<float>(i / 40) * 4));
        crate->AddComponent<BoxCollider>();
    }
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition(Vec3(2, 1e4f, 2));
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>()->SetUseGravity(false);
    ball->GetComponent<Rigidbody>()->SetVelocity(Vec3(0, -1, 0));
    for (auto _ : state) {
        app.RunFrame();
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(Vec3(-2, 0.2f, 0), Vec3(1, 0, 0), hit));
    }
}
BENCHMARK(BM_SlowMotionFrameOverAStillLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ls
