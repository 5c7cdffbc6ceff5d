#pragma once
// The hit points of every shootable thing (enemy, civilian, police officer, the player's body, bomb bag,
// explosive barrel). Hit zones deliver hits; the thing dies once in its own per-frame check, by its
// death animation or by a ragdoll that takes the bullet's impulse on the bone that was hit, and reports
// the death to the level's target registry.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/app_static.h"
#include "engine/core/asset_ref.h"
#include "engine/core/clone.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/math/types.h"
#include "game/combat/npc_type.h"

namespace game {

class Barrel;

class DamageManager : public ls::Component {
  public:
    /// Raised when a thing of kind Enemy dies, after the target registry has heard of it (an enemy who
    /// leaves the level alive is the registry's loss, not a death).
    static inline ls::AppStatic<ls::Event<>> onEnemyKilled;
    /// Raised with the ragdoll's part that stands for the one the bullet hit, as it takes the impulse.
    static inline ls::AppStatic<ls::Event<ls::GameObject*>> onHitPartRagdolled;

    enum class DeathType : int32_t { Animation = 0, Ragdoll = 1 };

    NPCType npcType = NPCType::Enemy;
    DeathType deathType = DeathType::Animation;
    ls::Handle<Barrel> barrel;
    /// Ragdoll templates; one is chosen at random per death.
    std::vector<ls::AssetRef<ls::Template>> deadbody;
    float DeadBodyLifeTime = 60.0f;
    std::vector<ls::AssetRef<ls::AudioClip>> hitsound;
    int32_t hp = 100;
    int32_t GiveScore = 10;
    ls::Handle<ls::GameObject> bombParticles;
    /// Whether the action camera may follow a bullet towards the thing: its hit zones read it in
    /// place of their own flag.
    bool haveAction = true;
    ls::Handle<ls::GameObject> bullet;

    // Run-time state: set while playing, never authored, so not in the schema.
    /// Set only when a thing of kind Enemy dies; the mission scripts and the shooters read it.
    bool isDead = false;
    /// Whether the last body-zone hit was on the head (suffix 0).
    bool isHeadShot = false;
    ls::Handle<ls::Animator> _animator;
    float distancedamage = 0.0f;
    int32_t deadsuffix = 0;
    ls::Vec3 hitvelocity = ls::kVec3Zero;
    ls::Handle<ls::GameObject> hitobject;
    ls::Vec3 hitpoint = ls::kVec3Zero;
    /// The death has been handled: Dead runs once.
    bool deadAnimation = false;

    void Describe(ls::Schema& s);
    /// Finds its companions and registers with the target registry by kind.
    void OnStart();
    /// The death happens here, never inside a hit.
    void OnUpdate();

    /// The epilogue of an enemy's death: isDead, the kill counter, the animator on, the path mover
    /// stopped 0.2 s later.
    virtual void AfterDead(int32_t suffix);
    /// Records a hit; true when it kills or the thing was already at 0 hit points or below.
    virtual bool ApplyDamage(int32_t damage, ls::Vec3 velocity, ls::GameObject* hit, float distance);
    /// The same, also recording the body-part suffix handed to the death.
    virtual bool ApplyDamage(int32_t damage, ls::Vec3 velocity, ls::GameObject* hit, float distance,
                             int32_t suffix);

    /// Performs the death once (guarded by deadAnimation).
    void Dead(int32_t suffix);
    /// Records whether the current body hit is a headshot.
    void ShotDetector(bool value);
    /// Poses the ragdoll `dst` like the living `src`, in the living parts' materials, carrying hit effects
    /// along and pushing the hit bone.
    void CopyTransformsRecurse(ls::Transform& src, ls::GameObject& dst);

  private:
    void StopPathMover();
    void PresentDeath();
    void MakeRagdoll();
};

inline std::span<const ls::EnumName<DamageManager::DeathType>> EnumNames(DamageManager::DeathType) {
    static constexpr ls::EnumName<DamageManager::DeathType> names[] = {
        {"Animation", DamageManager::DeathType::Animation}, {"Ragdoll", DamageManager::DeathType::Ragdoll}};
    return names;
}

}  // namespace game
