/*
 * Keeps the hit points of a shootable object and turns their loss into one death. ApplyDamage only
 * records the hit and lowers hp; a later OnUpdate sees hp at 0 or below and calls Dead, which a
 * barrel's blast also calls directly. Dead branches on npcType, shows the death in the way that
 * kind needs, and tells the EnemyManager, which decides whether the level is won or lost. The
 * velocity and object stored by ApplyDamage are read afterwards, when a ragdoll is posed and its
 * struck part is pushed.
 */
#include "game/combat/damage_manager.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/paths/path_mover.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/barrel.h"
#include "game/combat/boats.h"
#include "game/combat/enemy_manager.h"
#include "game/profile/player_prefs_manager.h"

namespace game {

void DamageManager::Describe(ls::Schema& s) {
    s.Field("npcType", npcType);
    s.Field("deathType", deathType).Field("barrel", barrel).Field("deadbody", deadbody);
    s.Field("DeadBodyLifeTime", DeadBodyLifeTime).Field("hitsound", hitsound).Field("hp", hp);
    s.Field("GiveScore", GiveScore).Field("bombPartical", bombParticles).Field("haveAction", haveAction);
    s.Field("bullet", bullet);
    s.Operation("Dead", &DamageManager::Dead).Operation("ShotDetector", &DamageManager::ShotDetector);
    s.Operation("AfterDead", &DamageManager::AfterDead)
        .Operation("StopPathMover", &DamageManager::StopPathMover);
}

void DamageManager::OnStart() {
    _animator = ls::Handle<ls::Animator>(GetComponent<ls::Animator>());
    barrel = ls::Handle<Barrel>(GetComponent<Barrel>());

    EnemyManager* registry = EnemyManager::instance->Get();
    // Without a registry the object still takes damage and dies; it is just not counted.
    if (!registry) return;
    ls::GameObject* self = &gameObject();
    switch (npcType) {
        case NPCType::Enemy:
            registry->AddEnemy(self);
            break;
        case NPCType::Civilian:
            registry->AddCivilian(self);
            break;
        case NPCType::Police:
            registry->AddPolice(self);
            break;
        case NPCType::bombBag:
            registry->AddBombBag(self);
            break;
        case NPCType::explosive:
            registry->AddExplosive(self);
            break;
        case NPCType::Player:
            break;
    }
}

void DamageManager::OnUpdate() {
    // Only AfterDead sets isDead, and Dead calls it just for enemies. For other kinds this test
    // stays true after death, and deadAnimation makes the repeated calls return at once.
    if (hp <= 0 && !isDead) Dead(deadsuffix);
}

// For example, with hp 100 and two hits of 60, the first leaves 40 and returns false, the second
// leaves -20 and returns true, and a third returns true at once without recording anything.
bool DamageManager::ApplyDamage(int32_t damage, ls::Vec3 velocity, ls::GameObject* hit, float distance) {
    if (hp <= 0) return true;
    hitvelocity = velocity;
    hitobject = ls::Handle<ls::GameObject>(hit);
    // The velocity and hit object are stored before OnHit is sent, while distancedamage and hp
    // change only after it.
    SendMessage("OnHit");
    distancedamage = distance;
    hp -= damage;
    return hp <= 0;
}

bool DamageManager::ApplyDamage(int32_t damage, ls::Vec3 velocity, ls::GameObject* hit, float distance,
                                int32_t suffix) {
    // Repeats the check of the other overload so that a hit on a dead thing does not replace the
    // suffix of the killing hit.
    if (hp <= 0) return true;
    deadsuffix = suffix;
    return ApplyDamage(damage, velocity, hit, distance);
}

void DamageManager::ShotDetector(bool value) {
    isHeadShot = value;
    if (value) PlayerPrefsManager::SetHeadshot(1);
}

void DamageManager::Dead(int32_t suffix) {
    if (deadAnimation) return;
    // Set before the work begins, so a call that comes back during the object's own death returns
    // above, as when an explosive's blast sphere contains its own collider.
    deadAnimation = true;
    EnemyManager* registry = EnemyManager::instance->Get();
    ls::GameObject* self = &gameObject();
    switch (npcType) {
        case NPCType::Enemy:
            PresentDeath();
            // Comes before the registry call and the event, so isDead is already true when their
            // listeners run.
            AfterDead(suffix);
            if (registry) registry->EnemyKilled(self);
            onEnemyKilled->Raise();
            break;
        case NPCType::Civilian:
            PresentDeath();
            if (registry) registry->CivilianKilled(self);
            StopBoats();
            break;
        case NPCType::Police:
            PresentDeath();
            if (registry) registry->CivilianPolice(self);
            StopBoats();
            ls::LogLine("Police Killed");
            break;
        case NPCType::Player:
            break;
        case NPCType::bombBag:
            if (bombParticles)
                bombParticles->SetActive(true);
            else
                ls::Log("{}: DamageManager.bombPartical is not set", gameObject().transform().Path());
            if (registry) registry->BombBagDenoted(self);
            break;
        case NPCType::explosive:
            if (barrel)
                barrel->Explode();
            else
                ls::Log("{}: DamageManager.barrel: the explosive has no Barrel",
                        gameObject().transform().Path());
            if (registry) registry->ExplosiveDenoted(self);
            break;
    }
}

void DamageManager::PresentDeath() {
    if (deathType == DeathType::Ragdoll) {
        MakeRagdoll();
        return;
    }
    if (_animator)
        _animator->SetTrigger("Death");
    else
        ls::Log("{}: DamageManager dies by animation but has no Animator", gameObject().transform().Path());
}

void DamageManager::MakeRagdoll() {
    ls::Transform& body = transform();
    if (!deadbody.empty()) {
        const auto& chosen =
            deadbody[static_cast<std::size_t>(ls::Rng().Range(0, static_cast<int>(deadbody.size())))];
        if (chosen) {
            ls::GameObject* ragdoll = ls::Instantiate(*chosen, body.position(), body.rotation());
            CopyTransformsRecurse(body, *ragdoll);
            ls::Destroy(ragdoll, DeadBodyLifeTime);
        } else {
            ls::Log("{}: DamageManager.deadbody holds an empty entry", body.Path());
        }
    }
    // Hidden at once but destroyed 1 s later, because Dead goes on using this object after
    // PresentDeath returns.
    ls::Destroy(&gameObject(), 1.0f);
    gameObject().SetActive(false);
}

// Walks the ragdoll's hierarchy, not the living one's, and pairs children by name. A ragdoll part
// without a namesake is skipped with everything below it. Each part is posed before its children,
// so moving a parent does not disturb a child already placed.
void DamageManager::CopyTransformsRecurse(ls::Transform& src, ls::GameObject& dst) {
    ls::Transform& out = dst.transform();
    out.SetRotation(src.rotation());
    out.SetPosition(src.position());
    // The body wears what the living man wore.
    if (const auto* worn = src.gameObject().GetComponent<ls::Renderer>())
        if (auto* part = dst.GetComponent<ls::Renderer>()) {
            part->material = worn->material;
            const auto* wornSkin = dynamic_cast<const ls::SkinnedMeshRenderer*>(worn);
            if (auto* partSkin = dynamic_cast<ls::SkinnedMeshRenderer*>(part); wornSkin && partSkin)
                partSkin->DressLike(*wornSkin);
        }
    // Hit effects moved under `out` join the end of its children; only the template's own are walked.
    const int count = out.childCount();
    for (int i = 0; i < count; ++i) {
        ls::Transform* child = out.GetChild(i);
        ls::Transform* namesake = nullptr;
        for (ls::Transform* c : src.children())
            if (c->gameObject().name() == child->gameObject().name()) {
                namesake = c;
                break;
            }
        if (!namesake) continue;
        for (ls::Transform* c : src.children())
            if (c->gameObject().name() == "FX") {
                // Leaving the loop right after this matters, since the move takes c out of the
                // children being walked. The search starts again for the next matched part, so
                // each pass can carry over one more "FX" child.
                c->SetParent(&out);
                break;
            }
        CopyTransformsRecurse(*namesake, child->gameObject());
    }
    // The struck part is recognised by name, so hitobject must share its name with a ragdoll part.
    // A thing killed by a blast without ever being hit gets no push.
    if (!hitobject || dst.name() != hitobject->name()) return;
    onHitPartRagdolled->Raise(&dst);
    if (auto* body = dst.GetComponent<ls::Rigidbody>()) body->AddForce(hitvelocity, ls::ForceMode::Impulse);
}

void DamageManager::AfterDead(int32_t) {
    isDead = true;
    PlayerPrefsManager::SetEnemyKilled(1);
    if (auto* animator = GetComponent<ls::Animator>()) animator->SetEnabled(true);
    Invoke("StopPathMover", 0.2f);
}

void DamageManager::StopPathMover() {
    if (auto* mover = GetComponent<ls::PathMover>()) mover->Stop();
}

}  // namespace game
