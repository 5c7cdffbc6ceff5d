// The stock templates levels are authored from keep the names, rigs and colliders that game code, the
// animation controllers and scenes rely on, the shared materials load, and the sounds are mixed so that
// the shot stands out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/setup.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/application.h"
#include "engine/core/clone.h"
#include "engine/core/game_object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/assets.h"

namespace longshot {
namespace {

namespace fs = std::filesystem;

class StockContent : public ::testing::Test {
  protected:
    StockContent() {
        RegisterAllTypes();
        assets.SetContentDir(fs::path(LONGSHOT_SOURCE_DIR) / "content");
    }

    ls::GameObject* Make(const std::string& templateName) {
        const auto stock = assets.Load<ls::Template>("templates/" + templateName);
        return ls::Instantiate(*stock);
    }

    static ls::GameObject* Part(ls::GameObject* root, const std::string& path) {
        ls::Transform* t = root->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }

    ls::Application app;
    ls::Assets& assets = app.GetSubsystem<ls::Assets>();
};

TEST_F(StockContent, TheHumanoidIsTheAnimationRigWithACollidedPartForEveryLimb) {
    ls::GameObject* person = Make("humanoid");
    // Rig objects at the rest poses the humanoid clips assume (content/animation/README.md).
    const struct {
        const char* path;
        ls::Vec3 rest;
    } rig[] = {{"Hips", {0, 0.95f, 0}},
               {"Hips/Spine", {0, 0.1f, 0}},
               {"Hips/Spine/Head", {0, 0.6f, 0}},
               {"Hips/Spine/ArmL", {-0.22f, 0.5f, 0}},
               {"Hips/Spine/ArmR", {0.22f, 0.5f, 0}},
               {"Hips/LegL", {-0.1f, 0, 0}},
               {"Hips/LegR", {0.1f, 0, 0}}};
    for (const auto& bone : rig) {
        ls::GameObject* o = Part(person, bone.path);
        ASSERT_NE(o, nullptr) << bone.path;
        EXPECT_EQ(o->transform().localPosition(), bone.rest) << bone.path;
    }
    for (const char* path : {"Hips", "Hips/Spine", "Hips/Spine/Head", "Hips/Spine/ArmL/LeftArm",
                             "Hips/Spine/ArmR/RightArm", "Hips/LegL/LeftLeg", "Hips/LegR/RightLeg"}) {
        ls::GameObject* o = Part(person, path);
        ASSERT_NE(o, nullptr) << path;
        EXPECT_NE(o->GetComponent<ls::Collider>(), nullptr) << path << " can be shot";
        EXPECT_EQ(o->layer(), 9) << path << " is on the Character layer";
    }
    // The body wears the person model, whose joints are the rig's own objects.
    auto* body = Part(person, "Body")->GetComponent<ls::SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->model);
    ASSERT_NE(body->dressing(), nullptr);
    EXPECT_TRUE(body->dressing()->missing.empty());
    for (const std::string& joint : body->model->joints) {
        const auto named = [&](auto& self, ls::Transform& t) -> bool {
            if (t.gameObject().name() == joint) return true;
            for (ls::Transform* child : t.children())
                if (self(self, *child)) return true;
            return false;
        };
        EXPECT_TRUE(named(named, person->transform())) << joint;
    }

    // The humanoid controller reaches the rig: running swings the legs.
    auto* animator = person->GetComponent<ls::Animator>();
    ASSERT_NE(animator, nullptr);
    animator->SetTrigger("Run");
    app.RunFrames(20);
    EXPECT_EQ(animator->CurrentStateInfo().name, "Run");
    const ls::Quat leg = Part(person, "Hips/LegL")->transform().localRotation();
    EXPECT_LT(std::abs(leg.w), 0.999f) << "the left leg turned more than a few degrees from its rest pose";
}

TEST_F(StockContent, VehiclesHaveABodyAndFourNamedWheelsThatCanBeShot) {
    for (const char* vehicle : {"car", "bus", "jeep"}) {
        SCOPED_TRACE(vehicle);
        ls::GameObject* root = Make(vehicle);
        EXPECT_NE(root->GetComponent<ls::Animator>(), nullptr) << "the vehicle controller rocks its Body";
        ASSERT_NE(Part(root, "Body"), nullptr);
        EXPECT_NE(Part(root, "Body")->GetComponent<ls::Collider>(), nullptr);
        for (const char* wheel : {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"}) {
            ls::GameObject* o = Part(root, wheel);
            ASSERT_NE(o, nullptr) << wheel;
            EXPECT_NE(o->GetComponent<ls::Collider>(), nullptr) << wheel;
            // Tyre rotators spin a wheel about its own X axis: the pivot itself is not turned.
            EXPECT_EQ(o->transform().localRotation(), ls::kQuatIdentity) << wheel;
        }
    }
    EXPECT_EQ(Make("boat")->tag(), "Boat") << "shots that stop boats find them by the tag";
    EXPECT_NE(Part(Make("helicopter"), "Rotor"), nullptr);
}

TEST_F(StockContent, TheRagdollHasTheHumanoidsPartsAndFallsInOnePiece) {
    ls::GameObject* person = Make("humanoid");
    ls::GameObject* ragdoll = Make("humanoid_ragdoll");
    // Every part of the living humanoid has its namesake in the ragdoll.
    auto walk = [&](auto& self, ls::Transform& part) -> void {
        for (ls::Transform* child : part.children()) {
            const std::string path = child->Path().substr(person->name().size() + 1);
            EXPECT_NE(ragdoll->transform().Find(path), nullptr) << path;
            self(self, *child);
        }
    };
    walk(walk, person->transform());
    ls::Destroy(person);

    // Every part with a collider is a bone: a body, and a joint to the nearest bone above it.
    struct Held {
        ls::ConeTwistJoint* joint;
        ls::Vec3 onParent;  // the joint's anchor in the parent bone's own axes
    };
    std::vector<Held> joints;
    int bones = 0;
    for (ls::Collider* collider : ragdoll->GetComponentsInChildren<ls::Collider>()) {
        ls::GameObject& bone = collider->gameObject();
        ASSERT_NE(bone.GetComponent<ls::Rigidbody>(), nullptr) << bone.name();
        ++bones;
        auto* joint = bone.GetComponent<ls::ConeTwistJoint>();
        if (bone.name() == "Hips") {
            EXPECT_EQ(joint, nullptr) << "the root bone hangs from nothing";
            continue;
        }
        ASSERT_NE(joint, nullptr) << bone.name();
        ls::Rigidbody* parent = bone.transform().parent()->gameObject().GetComponentInParent<ls::Rigidbody>();
        EXPECT_EQ(joint->connectedBody.Get(), parent) << bone.name() << " hangs from the bone above it";
        joints.push_back({joint, parent->transform().InverseTransformPoint(
                                     bone.transform().TransformPoint(joint->anchor))});
    }
    EXPECT_EQ(bones, 7);

    // Dropped on the ground with a shove at the head, it falls and comes apart nowhere.
    auto ground = assets.Load<ls::Template>("templates/ground");
    ls::Instantiate(*ground);
    ragdoll->transform().SetPosition(ls::Vec3(0, 0.3f, 0));
    app.RunFrames(2);  // the joints are built at the first physics step
    for (const Held& held : joints) EXPECT_TRUE(held.joint->joint()) << held.joint->gameObject().name();
    Part(ragdoll, "Hips/Spine/Head")
        ->GetComponent<ls::Rigidbody>()
        ->AddForce(ls::Vec3(0, 0, 40), ls::ForceMode::Impulse);
    app.RunFrames(4 * 60);
    const float hips = Part(ragdoll, "Hips")->transform().position().y;
    EXPECT_LT(hips, 0.45f) << "lying on the ground";
    EXPECT_GT(hips, 0.0f) << "on it, not through it";
    EXPECT_GT(Part(ragdoll, "Hips")->transform().position().z, 0.1f) << "it fell the way it was pushed";
    for (const Held& held : joints) {
        ls::Transform& bone = held.joint->transform();
        const ls::Vec3 onBone = bone.TransformPoint(held.joint->anchor);
        const ls::Vec3 onParent = held.joint->connectedBody->transform().TransformPoint(held.onParent);
        EXPECT_LT(glm::length(onBone - onParent), 0.03f) << bone.gameObject().name() << " stays on its joint";
    }
}

TEST_F(StockContent, TheRifleIsTheRifleRig) {
    ls::GameObject* rifle = Make("rifle");
    EXPECT_NE(rifle->GetComponent<ls::Animator>(), nullptr);
    for (const char* path : {"Model", "Model/Bolt", "Model/Magazine"})
        EXPECT_NE(Part(rifle, path), nullptr) << path;
    EXPECT_EQ(Part(rifle, "Model/Bolt")->transform().localPosition(), ls::Vec3(0.05f, 0.03f, -0.1f));
}

TEST_F(StockContent, EverySharedMaterialLoads) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(assets.contentDir() / "materials")) {
        if (entry.path().extension() != ".json") continue;  // the pictures materials use
        const std::string name = "materials/" + entry.path().stem().string();
        EXPECT_NO_THROW(assets.Load<ls::Material>(name)) << name;
        ++count;
    }
    EXPECT_GT(count, 0);
}

// The rifle's shot is the loudest thing a mission plays: well above the music and every setting's
// ambience, at the volume each is played at (a level's ambience at 0.55).
TEST_F(StockContent, TheShotStandsOutOfTheMusicAndTheAmbience) {
    const auto peak = [&](const std::string& name) {
        const auto clip = assets.Load<ls::AudioClip>("sounds/" + name);
        float most = 0;
        for (float v : clip->floatSamples()) most = std::max(most, std::fabs(v));
        return most;
    };
    const float shot = peak("gun_shot");
    EXPECT_GT(shot, 2 * peak("music_loop"));
    for (const char* ambience : {"ambient_city", "ambience_harbour", "ambience_park", "ambience_desert",
                                 "ambience_night", "ambience_crowd", "ambience_yard"})
        EXPECT_GT(shot, 3 * 0.55f * peak(ambience)) << ambience;
}

}  // namespace
}  // namespace longshot
