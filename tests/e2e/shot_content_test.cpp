// The shot's content as levels use it: the humanoid's hit zones and damage, the bullet templates
// killing it, a barrel's blast taking the people beside it, and the action camera with its presets.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/setup.h"
#include "engine/core/application.h"
#include "engine/core/clone.h"
#include "engine/math/quaternion.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/assets.h"
#include "game/combat/damage_manager.h"
#include "game/player/action_camera.h"
#include "game/player/action_preset.h"
#include "game/player/bullet.h"
#include "game/player/hit_zones.h"
#include "game/player/weapon_registry.h"

namespace longshot {
namespace {

namespace fs = std::filesystem;

class ShotContent : public ::testing::Test {
protected:
    ShotContent() {
        RegisterAllTypes();
        assets.SetContentDir(fs::path(LONGSHOT_SOURCE_DIR) / "content");
    }

    ls::GameObject* Make(const std::string& name, ls::Vec3 at = ls::kVec3Zero, ls::Quat facing = ls::kQuatIdentity) {
        return ls::Instantiate(*assets.Load<ls::Template>("templates/" + name), at, facing);
    }

    game::Bullet* Fire(const std::string& name, ls::Vec3 from, ls::Vec3 to) {
        return Make(name, from, ls::LookRotation(to - from))->GetComponent<game::Bullet>();
    }

    ls::Application app;
    ls::Assets& assets = app.GetSubsystem<ls::Assets>();
};

TEST_F(ShotContent, EveryPartOfTheHumanoidIsABodyZoneOfItsDamageManager) {
    ls::GameObject* person = Make("humanoid");
    auto* damage = person->GetComponent<game::DamageManager>();
    ASSERT_NE(damage, nullptr);
    app.RunFrame();
    const struct {
        const char* path;
        int suffix;
        float mult;
    } parts[] = {{"Hips/Spine/Head", 0, 5},         {"Hips/Spine", 1, 1},          {"Hips", 2, 1},
                 {"Hips/Spine/ArmL/LeftArm", 3, 0.5f}, {"Hips/Spine/ArmR/RightArm", 3, 0.5f},
                 {"Hips/LegL/LeftLeg", 4, 0.5f},     {"Hips/LegR/RightLeg", 4, 0.5f}};
    for (const auto& part : parts) {
        ls::Transform* t = person->transform().Find(part.path);
        ASSERT_NE(t, nullptr) << part.path;
        auto* zone = t->gameObject().GetComponent<game::Hit_Body>();
        ASSERT_NE(zone, nullptr) << part.path;
        EXPECT_EQ(zone->Suffix, part.suffix) << part.path;
        EXPECT_FLOAT_EQ(zone->DamageMult, part.mult) << part.path;
        EXPECT_EQ(zone->damageManage.Get(), damage) << part.path;
        EXPECT_TRUE(zone->ParticleHit) << part.path;
        EXPECT_FALSE(zone->Sounds.empty()) << part.path;
    }
    EXPECT_EQ(damage->hitBodies.size(), std::size(parts));
    EXPECT_EQ(person->layer(), 2) << "its blast trigger lets bullets through";
}

TEST_F(ShotContent, TheBulletTemplatesKillWithOneShotAndOnlyTheFinalOneCallsTheImpactCamera) {
    ls::GameObject* person = Make("humanoid", ls::Vec3(0, 0, 60), ls::Euler(0, 180, 0));
    app.RunFrame();
    game::Bullet* bullet = Fire("bullet", ls::Vec3(0, 1.65f, 0), ls::Vec3(0, 1.65f, 60));
    EXPECT_EQ(bullet->gameObject().layer(), 26);
    EXPECT_FALSE(bullet->GetComponent<ls::Rigidbody>()->useGravity());
    EXPECT_FALSE(bullet->shouldActiveFinalCam);
    EXPECT_TRUE(Fire("bullet_final", ls::Vec3(5, 1, 0), ls::Vec3(5, 1, 1))->shouldActiveFinalCam);
    app.RunFrames(5);
    auto* damage = person->GetComponent<game::DamageManager>();
    EXPECT_LE(damage->hp, 0);
    EXPECT_TRUE(damage->isHeadShot);
    EXPECT_TRUE(damage->isDead);
}

TEST_F(ShotContent, AShotBarrelBlowsUpAndKillsThePeopleWithinFiveMetres) {
    ls::GameObject* barrel = Make("barrel", ls::Vec3(0, 0, 40));
    ls::GameObject* near = Make("humanoid", ls::Vec3(2, 0, 40));
    ls::GameObject* beside = Make("humanoid", ls::Vec3(-3, 0, 41));
    ls::GameObject* far = Make("humanoid", ls::Vec3(9, 0, 40));
    app.RunFrame();
    Fire("bullet", ls::Vec3(0, 0.5f, 0), ls::Vec3(0, 0.5f, 40));
    app.RunFrames(5);
    EXPECT_FALSE(barrel->transform().Find("Prop")->gameObject().activeSelf());
    EXPECT_TRUE(barrel->transform().Find("Explosion")->gameObject().activeSelf());
    EXPECT_TRUE(near->GetComponent<game::DamageManager>()->isDead);
    EXPECT_TRUE(beside->GetComponent<game::DamageManager>()->isDead);
    EXPECT_FALSE(far->GetComponent<game::DamageManager>()->isDead);
    EXPECT_EQ(near->GetComponent<game::DamageManager>()->hp, 100) << "a blast does not touch hit points";
}

TEST_F(ShotContent, TheActionCameraWaitsSwitchedOffWithItsFivePresets) {
    ls::GameObject* holder = Make("action_camera");
    app.RunFrame();
    auto* cam = holder->GetComponent<game::ActionCamera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(game::WeaponRegistry::ActionCam->Get(), cam);
    EXPECT_FALSE(holder->GetComponent<ls::Camera>()->enabled());
    EXPECT_TRUE(cam->HaveAnotherTimeSytem);
    ASSERT_EQ(cam->ActionPresets.size(), 5u);
    for (auto& preset : cam->ActionPresets) {
        ASSERT_TRUE(preset);
        EXPECT_EQ(preset->ActionCam.Get(), cam);
    }
    EXPECT_TRUE(cam->SpotLight);
}

}  // namespace
}  // namespace longshot
