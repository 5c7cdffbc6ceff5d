#pragma once
// A level in play with its target registry, characters built in code the way the humanoid template
// is (a DamageManager on the root, a hit zone on the head and the spine, a blast trigger on the root),
// barrels, and bullets fired from a muzzle.

#include <string>

#include "engine/math/quaternion.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/barrel.h"
#include "game/combat/damage_manager.h"
#include "game/combat/enemy_manager.h"
#include "game/combat/register_combat.h"
#include "game/effects/register_effects.h"
#include "game/player/bullet.h"
#include "game/player/hit_zones.h"
#include "game/player/register_player.h"
#include "tests/game/flow/gameplay_fixture.h"

namespace game::test {

struct Character {
    ls::GameObject* root = nullptr;
    DamageManager* damage = nullptr;
    Hit_Body* head = nullptr;
    Hit_Body* spine = nullptr;
};

class CombatFixture : public GameplayFixture {
  protected:
    CombatFixture() {
        RegisterCombatTypes();
        RegisterPlayerTypes();
        RegisterEffectsTypes();
        ls::Time::SetTargetFrameRate(30);  // the gameplay scene's rate, as RunSeconds counts
        registry = ls::GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    }

    /// Starts play in a story-one level (its briefing's OK pressed); the characters made so far start
    /// in its first frame.
    void Play() {
        StartLevel(1, 0, false, 0, 0);
        gsm->OkButton();
    }

    /// A character standing at `position` facing -Z (towards a shooter at the origin).
    Character MakeCharacter(const std::string& name, NPCType type, ls::Vec3 position) {
        Character c;
        c.root = ls::GameObject::Create(name);
        c.root->transform().SetPosition(position);
        c.root->SetLayer(2);
        auto* blastVolume = c.root->AddComponent<ls::CapsuleCollider>();
        blastVolume->SetTrigger(true);
        blastVolume->SetCenter(ls::Vec3(0.0f, 1.0f, 0.0f));
        c.damage = c.root->AddComponent<DamageManager>();
        c.damage->npcType = type;
        c.spine = AddZone(*c.root, "Spine", ls::Vec3(0.0f, 1.2f, 0.0f), 1, 1.0f);
        c.head = AddZone(*c.root, "Head", ls::Vec3(0.0f, 1.7f, 0.0f), 0, 5.0f);
        return c;
    }

    Hit_Body* AddZone(ls::GameObject& root, const std::string& name, ls::Vec3 local, int suffix, float mult) {
        auto* part = ls::GameObject::Create(name, &root.transform());
        part->SetLayer(9);
        part->transform().SetLocalPosition(local);
        part->AddComponent<ls::BoxCollider>()->SetSize(ls::Vec3(0.4f, 0.4f, 0.3f));
        auto* zone = part->AddComponent<Hit_Body>();
        zone->Suffix = suffix;
        zone->DamageMult = mult;
        return zone;
    }

    /// An explosive barrel of blast radius `range` at `position`, with its prop and explosion objects.
    DamageManager* MakeBarrel(const std::string& name, ls::Vec3 position, float range) {
        auto* root = ls::GameObject::Create(name);
        root->transform().SetPosition(position);
        root->AddComponent<ls::BoxCollider>()->SetSize(ls::Vec3(0.6f, 1.0f, 0.6f));
        auto* prop = ls::GameObject::Create(name + "Prop", &root->transform());
        auto* blast = ls::GameObject::Create(name + "Explosion", &root->transform());
        auto* barrel = root->AddComponent<Barrel>();
        barrel->barrel = ls::Handle<ls::GameObject>(prop);
        barrel->explosion = ls::Handle<ls::GameObject>(blast);
        SetRange(*barrel, range);
        auto* damage = root->AddComponent<DamageManager>();
        damage->npcType = NPCType::explosive;
        return damage;
    }

    /// A bullet leaving `muzzle` towards `target`, flying without gravity.
    Bullet* Fire(ls::Vec3 muzzle, ls::Vec3 target) {
        auto* object = ls::GameObject::Create("Bullet");
        object->SetLayer(26);
        object->transform().SetPositionAndRotation(muzzle, ls::LookRotation(target - muzzle));
        auto* body = object->AddComponent<ls::Rigidbody>();
        body->SetUseGravity(false);
        return object->AddComponent<Bullet>();
    }

    int Count(const std::string& event) {
        int n = 0;
        for (const auto& e : app.GetSubsystem<ls::Services>().localAnalytics()->events())
            n += e.name == event;
        return n;
    }

    EnemyManager* registry = nullptr;

  private:
    // The blast radius is authored only: set it the way content loading does, through its field.
    static void SetRange(Barrel& barrel, float range) {
        const ls::FieldInfo* field = ls::LayoutOf<Barrel>().FindField("range");
        *reinterpret_cast<float*>(reinterpret_cast<char*>(&barrel) + field->offset) = range;
    }
};

}  // namespace game::test
