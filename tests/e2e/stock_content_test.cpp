// The stock templates levels are authored from keep the names, rigs and colliders that game code, the
// animation controllers and scenes rely on, and the shared materials load.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/setup.h"
#include "engine/animation/animator.h"
#include "engine/core/application.h"
#include "engine/core/clone.h"
#include "engine/core/game_object.h"
#include "engine/physics/colliders.h"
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
    const auto* body = Part(person, "Body")->GetComponent<ls::SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bones.size(), 3u);
    for (const auto& bone : body->bones) EXPECT_NE(bone.Get(), nullptr) << "the bones are the clone's own";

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
    for (const char* vehicle : {"car", "bus"}) {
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

}  // namespace
}  // namespace longshot
