// The shot's content as levels use it: the humanoid's hit zones and damage, the bullet templates
// killing it, a barrel's blast taking the people beside it, the action camera with its presets, and
// the rig's rifles dressed in the stored skin.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/setup.h"
#include "engine/core/application.h"
#include "engine/core/clone.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/assets.h"
#include "game/combat/damage_manager.h"
#include "game/player/action_camera.h"
#include "game/player/action_preset.h"
#include "game/player/apply_gun_texture.h"
#include "game/player/bullet.h"
#include "game/player/gun.h"
#include "game/player/gun_handle.h"
#include "game/player/hit_zones.h"
#include "game/player/last_bullet_effect.h"
#include "game/player/slider_settings.h"
#include "game/player/weapon_registry.h"
#include "game/player/weapon_zoom.h"
#include "game/profile/player_prefs_manager.h"

namespace longshot {
namespace {

namespace fs = std::filesystem;

// The tests here build stored templates in an in-process application, run a few frames so that
// components act and bullets fly, and then read the resulting state from the objects. The fixture
// registers the types and points the asset store at the source tree's content folder, and its two
// helpers create an object or a bullet already aimed. Later tests also read the scene and level
// files as plain JSON, to check rules that hold across files. Anything a component reads at
// start-up, such as the stored player choice, has to be set before the frame that starts it.
class ShotContent : public ::testing::Test {
  protected:
    ShotContent() {
        RegisterAllTypes();
        assets.SetContentDir(fs::path(LONGSHOT_SOURCE_DIR) / "content");
    }

    // The name is relative to the templates folder and must exist there, because the loaded
    // template is dereferenced at once.
    ls::GameObject* Make(const std::string& name, ls::Vec3 at = ls::kVec3Zero,
                         ls::Quat facing = ls::kQuatIdentity) {
        return ls::Instantiate(*assets.Load<ls::Template>("templates/" + name), at, facing);
    }

    // Only the direction from one point to the other matters, not the distance, so the two must
    // differ. From (0, 1.65, 0) to (0, 1.65, 60) the difference is (0, 0, 60), a level shot along
    // +z. The bullet has not moved when this returns; the caller runs the frames that carry it.
    game::Bullet* Fire(const std::string& name, ls::Vec3 from, ls::Vec3 to) {
        return Make(name, from, ls::LookRotation(to - from))->GetComponent<game::Bullet>();
    }

    ls::Application app;
    // Bound from the application, so it must stay declared after it: members are initialised in
    // the order of declaration, and both are ready before the constructor's body uses them.
    ls::Assets& assets = app.GetSubsystem<ls::Assets>();
};

TEST_F(ShotContent, EveryPartOfTheHumanoidIsABodyZoneOfItsDamageManager) {
    ls::GameObject* person = Make("humanoid");
    auto* damage = person->GetComponent<game::DamageManager>();
    ASSERT_NE(damage, nullptr);
    app.RunFrame();
    // Each row holds a path below the root, the expected suffix and the expected damage
    // multiplier. Left and right limbs share a suffix, 3 for arms and 4 for legs, and the head's
    // multiplier is ten times a limb's (5 against 0.5).
    const struct {
        const char* path;
        int suffix;
        float mult;
    } parts[] = {{"Hips/Spine/Head", 0, 5},
                 {"Hips/Spine", 1, 1},
                 {"Hips", 2, 1},
                 {"Hips/Spine/ArmL/LeftArm", 3, 0.5f},
                 {"Hips/Spine/ArmR/RightArm", 3, 0.5f},
                 {"Hips/LegL/LeftLeg", 4, 0.5f},
                 {"Hips/LegR/RightLeg", 4, 0.5f}};
    for (const auto& part : parts) {
        ls::Transform* t = person->transform().Find(part.path);
        ASSERT_NE(t, nullptr) << part.path;
        auto* zone = t->gameObject().GetComponent<game::Hit_Body>();
        ASSERT_NE(zone, nullptr) << part.path;
        EXPECT_EQ(zone->Suffix, part.suffix) << part.path;
        EXPECT_FLOAT_EQ(zone->DamageMult, part.mult) << part.path;
        // The zone must point to this very person's manager, not merely to some manager, or a hit
        // would be counted against another body.
        EXPECT_EQ(zone->damageManager.Get(), damage) << part.path;
        EXPECT_TRUE(zone->ParticleHit) << part.path;
        EXPECT_FALSE(zone->Sounds.empty()) << part.path;
    }
    // The loop proves that the seven listed zones exist; the equal count proves that there is no
    // eighth that the table leaves out.
    EXPECT_EQ(person->GetComponentsInChildren<game::BulletHitZone>().size(), std::size(parts));
    EXPECT_EQ(person->layer(), 2) << "its blast trigger lets bullets through";
}

TEST_F(ShotContent, TheBulletTemplatesKillWithOneShotAndOnlyTheFinalOneCallsTheImpactCamera) {
    // Sixty units down the z axis and turned by 180 degrees, so the person faces the shooter at
    // the origin.
    ls::GameObject* person = Make("humanoid", ls::Vec3(0, 0, 60), ls::Euler(0, 180, 0));
    app.RunFrame();
    game::Bullet* bullet = Fire("bullet", ls::Vec3(0, 1.65f, 0), ls::Vec3(0, 1.65f, 60));
    EXPECT_EQ(bullet->gameObject().layer(), 26);
    EXPECT_FALSE(bullet->GetComponent<ls::Rigidbody>()->useGravity());
    EXPECT_FALSE(bullet->shouldActiveFinalCam);
    // This bullet starts five units to the side and flies parallel to the first, so it stays clear
    // of the person and the death below is the first bullet's work. Only its flag is read.
    EXPECT_TRUE(Fire("bullet_final", ls::Vec3(5, 1, 0), ls::Vec3(5, 1, 1))->shouldActiveFinalCam);
    app.RunFrames(5);
    auto* damage = person->GetComponent<game::DamageManager>();
    // At most zero rather than exactly zero, as a head hit may take more than the points that were
    // left.
    EXPECT_LE(damage->hp, 0);
    EXPECT_TRUE(damage->isHeadShot);
    EXPECT_TRUE(damage->isDead);
}

TEST_F(ShotContent, ARagdollDeathPosesTheRagdollAndPushesTheHitHeadAlongTheShot) {
    // Made before the shot, because the last check expects this camera to have been given the
    // ragdoll's head to look at.
    ls::GameObject* holder = Make("action_camera");
    ls::GameObject* person = Make("humanoid", ls::Vec3(0, 0, 30), ls::Euler(0, 180, 0));
    person->GetComponent<game::DamageManager>()->deathType = game::DamageManager::DeathType::Ragdoll;
    // Taken while the living body still stands, to compare with the ragdoll that replaces it.
    const ls::Vec3 spine = person->transform().Find("Hips/Spine")->position();
    app.RunFrame();
    Fire("bullet", ls::Vec3(0, 1.65f, 0), ls::Vec3(0, 1.65f, 30));
    // Few frames on purpose: the ragdoll's spine is compared with the standing pose to within 0.1,
    // and a body left to fall would soon be further off.
    app.RunFrames(3);
    EXPECT_FALSE(person->activeSelf());

    ls::GameObject* ragdoll = nullptr;
    // The ragdoll is recognised by its shape: an active root whose Hips carry a rigid body. The
    // person was switched off by its death, so it cannot be taken for the ragdoll.
    for (ls::GameObject* root : app.SceneRoots())
        if (root->activeSelf() && root->transform().Find("Hips") &&
            root->transform().Find("Hips")->gameObject().GetComponent<ls::Rigidbody>())
            ragdoll = root;
    ASSERT_NE(ragdoll, nullptr);
    ls::Transform& head = *ragdoll->transform().Find("Hips/Spine/Head");
    EXPECT_LT(ls::Distance(ragdoll->transform().Find("Hips/Spine")->position(), spine), 0.1f)
        << "posed like the living body";
    // The shot flew along +z, so a push along it shows as a positive z velocity.
    EXPECT_GT(head.gameObject().GetComponent<ls::Rigidbody>()->velocity().z, 1.0f) << "pushed along the shot";
    EXPECT_EQ(holder->GetComponent<game::ActionCamera>()->ObjectLookAt.Get(), &head.gameObject());
}

TEST_F(ShotContent, AShotBarrelBlowsUpAndKillsThePeopleWithinFiveMetres) {
    // The people stand 2, about 3.16 (3 across and 1 deep) and 9 units from the barrel. The bullet
    // flies along x = 0, so it meets the barrel and none of them, and whoever dies does so from
    // the blast.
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
    // A blast sets the death flag and leaves the points at 100, so code that asks whether someone
    // is dead must read the flag, not the points.
    EXPECT_EQ(near->GetComponent<game::DamageManager>()->hp, 100) << "a blast does not touch hit points";
}

TEST_F(ShotContent, TheActionCameraWaitsSwitchedOffWithItsFivePresets) {
    ls::GameObject* holder = Make("action_camera");
    app.RunFrame();
    auto* cam = holder->GetComponent<game::ActionCamera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(game::WeaponRegistry::ActionCam->Get(), cam);
    // Only the camera component is off; the holder itself is there, and the registry already leads
    // to its action camera.
    EXPECT_FALSE(holder->GetComponent<ls::Camera>()->enabled());
    EXPECT_TRUE(cam->HaveAnotherTimeSytem);
    ASSERT_EQ(cam->ActionPresets.size(), 5u);
    for (auto& preset : cam->ActionPresets) {
        ASSERT_TRUE(preset);
        // Each preset must lead back to the camera that lists it, so that it drives this one.
        EXPECT_EQ(preset->ActionCam.Get(), cam);
    }
    EXPECT_TRUE(cam->SpotLight);
}

TEST_F(ShotContent, TheRigsRiflesWearTheStoredSkinOnStockAndHandguard) {
    // Both choices are stored before the rig exists, so that they are in place whenever its
    // components read them. Player 1 is expected to show Rifle1, and skin 2 the woodland material.
    game::PlayerPrefsManager::SetCurrentlySelectedPlayer(1);
    game::PlayerPrefsManager::SetCurrentlySelectedSkinPref(2);
    ls::GameObject* rig = Make("gameplay_player_rig");
    rig->SetActive(true);
    app.RunFrame();
    game::Gun* shown = rig->GetComponent<game::GunHandle>()->CurrentGun.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->gameObject().name(), "Rifle1");
    // A copy of the stored material, so the comparison below is by the material's value and not by
    // its address.
    const ls::Material woodland = *assets.Load<ls::Material>("materials/rifle_woodland");
    for (const char* part : {"Model/Stock", "Model/Handguard"}) {
        ls::Transform* piece = shown->transform().Find(part);
        ASSERT_NE(piece, nullptr) << part;
        EXPECT_EQ(piece->gameObject().GetComponent<ls::MeshRenderer>()->material, woodland) << part;
    }
}

// Every object of a content file, depth first.
std::vector<const nlohmann::json*> ObjectsOf(const nlohmann::json& file) {
    // The pointers lead into the caller's document, which must outlive the list and stay
    // unchanged.
    std::vector<const nlohmann::json*> objects;
    // A stack of objects still to visit, in place of recursion. The last one pushed is visited
    // first, so siblings come out in reverse: A with children a1 and a2, followed by B, gives B,
    // A, a2, a1. Callers must not rely on file order.
    std::vector<const nlohmann::json*> open;
    for (const auto& o : file["objects"]) open.push_back(&o);
    while (!open.empty()) {
        const nlohmann::json* o = open.back();
        open.pop_back();
        objects.push_back(o);
        if (o->contains("children"))
            for (const auto& c : (*o)["children"]) open.push_back(&c);
    }
    return objects;
}

// Takes a path relative to the content folder. A file that is absent or malformed makes the parser
// throw, which fails the calling test instead of handing it an empty document.
nlohmann::json ReadContent(const std::string& file) {
    std::ifstream in(fs::path(LONGSHOT_SOURCE_DIR) / "content" / file);
    return nlohmann::json::parse(in);
}

// A hostage counted among a level's enemies would keep her taker from ever being its last enemy, and
// his death from the final shot that the last enemy's gets.
TEST_F(ShotContent, NoLevelCountsAHostageAmongItsEnemies) {
    // Counts the hostages that were resolved, since without it the test would pass even if no
    // hostage were ever found.
    int hostages = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(LONGSHOT_SOURCE_DIR) / "content/levels")) {
        if (entry.path().extension() != ".json") continue;
        // The walk yields full paths, while the reader adds the content folder itself, so that
        // part is taken off first: content/levels/x.json becomes levels/x.json.
        const nlohmann::json level =
            ReadContent(fs::relative(entry.path(), fs::path(LONGSHOT_SOURCE_DIR) / "content"));
        const auto objects = ObjectsOf(level);
        for (const auto* o : objects)
            for (const auto& c : o->value("components", nlohmann::json::array())) {
                if (!c.contains("hostages")) continue;
                for (const auto& hostage : c["hostages"]) {
                    // A reference carries one leading character that the object's own id lacks; it
                    // is dropped so that the two can be compared.
                    const std::string id = hostage.get<std::string>().substr(1);
                    for (const auto* h : objects) {
                        if (h->value("id", "") != id) continue;
                        ++hostages;
                        // A missing override, component entry or type falls back to Enemy at each
                        // step, so a hostage whose object says nothing about its type fails the
                        // check rather than slipping through.
                        const auto kind = h->value("override", nlohmann::json::object())
                                              .value("DamageManager", nlohmann::json::object())
                                              .value("npcType", "Enemy");
                        EXPECT_NE(kind, "Enemy") << entry.path().filename() << ": " << h->value("name", id);
                    }
                }
            }
    }
    // This counts references, so a hostage named by two components would count twice.
    EXPECT_GE(hostages, 2) << "the levels with a hostage were found";
}

// The stock-rifle parts every rifle model has, which the animator, the skins and the shot camera use.
constexpr const char* kModelParts[] = {
    "Model/Stock",  "Model/Grip",  "Model/Receiver",   "Model/Handguard", "Model/Barrel",
    "Model/Muzzle", "Model/Scope", "Model/ScopeFront", "Model/Bolt",      "Model/Magazine/MagazineBox"};

// The models the gun selection turns on its stand, by rifle index: the template of each rifle's first skin.
std::vector<std::string> GunSelectionModels() {
    const nlohmann::json scene = ReadContent("scenes/Menus.json");
    const auto objects = ObjectsOf(scene);
    // Ids are gathered first and resolved afterwards, so the models keep the order of the guns
    // list whatever order the objects are visited in. An id is the text between the leading
    // character and the colon: "@12:Gun" gives "12".
    std::vector<std::string> ids, models;
    for (const auto* o : objects)
        for (const auto& c : o->value("components", nlohmann::json::array()))
            if (c["type"] == "CharacterSelection")
                for (const auto& gun : c["guns"])
                    ids.push_back(gun.get<std::string>().substr(1, gun.get<std::string>().find(':') - 1));
    // The template's prefix is cut off, leaving a name that Make accepts. An id that matches no
    // object adds nothing, which would shift the later indexes; the caller's check of the count
    // catches it.
    for (const std::string& id : ids)
        for (const auto* o : objects)
            if (o->value("id", "") == id)
                models.push_back((*o)["children"][0]["template"].get<std::string>().substr(
                    std::string("@templates/").size()));
    return models;
}

TEST_F(ShotContent, TheRigHoldsEveryRifleOfTheGunSelectionEachCompleteOnItsOwnModel) {
    const std::vector<std::string> models = GunSelectionModels();
    ASSERT_EQ(models.size(), 6u) << "the gun selection shows six rifles";
    ls::GameObject* rig = Make("gameplay_player_rig");
    const auto& guns = rig->GetComponent<game::GunHandle>()->Guns;
    // The sizes must agree before the loop, which uses one index for the same rifle in all three
    // lists.
    ASSERT_EQ(guns.size(), models.size()) << "one rifle in the rig for each of the gun selection";
    ls::GameObject* shotCamera = Make("last_bullet_camera");
    const auto& shown = shotCamera->GetComponent<game::LastBulletEffect>()->guns;
    ASSERT_EQ(shown.size(), models.size()) << "the shot camera stands each of them in the world";

    std::vector<ls::Vec3> barrels;
    for (std::size_t i = 0; i < models.size(); ++i) {
        SCOPED_TRACE("rifle " + std::to_string(i) + ", " + models[i]);
        const game::Gun* gun = guns[i].Get();
        ASSERT_NE(gun, nullptr);
        EXPECT_TRUE(gun->BulletWithActionCam && gun->BulletWithNoActionCam && gun->Shell);
        EXPECT_TRUE(gun->MuzzlePoint && gun->ShellSpawn && gun->MuzzleFX && gun->FPSmotor);
        EXPECT_TRUE(gun->SoundGunFire && gun->SoundBoltStart && gun->SoundBoltEnd);
        EXPECT_GE(gun->ClipSize, 1);
        const auto* zoom = gun->GetComponent<game::WeaponZoom>();
        // The component itself is tested first, so a rifle without one fails here instead of
        // dereferencing null.
        EXPECT_TRUE(zoom && zoom->FPSCamera) << "the model hides behind the scope";
        EXPECT_NE(gun->transform().Find("Model/Stock")->gameObject().GetComponent<game::ApplyGunTexture>(),
                  nullptr)
            << "it wears the chosen skin";

        // The same model as the gun selection's and the shot camera's: every part where it has it.
        ls::GameObject* model = Make(models[i]);
        for (const char* part : kModelParts) {
            const ls::Transform* own = model->transform().Find(part);
            const ls::Transform* rigs = gun->transform().Find(part);
            const ls::Transform* shots = shown[i]->transform().Find(part);
            ASSERT_TRUE(own && rigs && shots) << part;
            EXPECT_EQ(rigs->localPosition(), own->localPosition()) << part;
            EXPECT_EQ(rigs->localScale(), own->localScale()) << part;
            // For the shot camera's rifle only the scale is compared; the position of its parts is
            // left free.
            EXPECT_EQ(shots->localScale(), own->localScale()) << part;
        }
        const ls::Transform& barrel = *model->transform().Find("Model/Barrel");
        // Size and place are folded into one vector as the barrel's mark: scale (1, 1, 4) at (0,
        // 0, 2) gives (1, 1, 6). Two marks that differ prove that the barrels differ, so a new
        // rifle needs a mark unlike all the others.
        barrels.push_back(barrel.localScale() + barrel.localPosition());
        // The muzzle flash leaves from the muzzle's end, not from inside the barrel.
        EXPECT_GT(gun->MuzzlePoint->transform().localPosition().z,
                  model->transform().Find("Model/Muzzle")->localPosition().z)
            << "the flash point is past the muzzle";
    }
    // Each reads as a rifle of its own.
    for (std::size_t i = 0; i < barrels.size(); ++i)
        for (std::size_t j = i + 1; j < barrels.size(); ++j)
            EXPECT_NE(barrels[i], barrels[j]) << "rifles " << i << " and " << j << " share a barrel";

    // The zoom's narrowest view by rifle: as authored for the two that have no figure of their own.
    const float narrowest[] = {6, 2, 8, 1, -1, -1};
    // The bound must follow the length of the table above. Exact comparison is sound here, as
    // small whole numbers have exact float values.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(game::SliderSettings::MinimumFieldOfView(i), narrowest[i]) << i;
}

}  // namespace
}  // namespace longshot
