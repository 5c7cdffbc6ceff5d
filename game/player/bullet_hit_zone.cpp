/*
 * Leaves the visible traces of a bullet's hit and tells the camera code whether a zone may be
 * followed. OnCreate settles which object the zone belongs to, and OnHit then spawns up to three
 * effects, each only if its template is set and each with its own lifetime. AddAudio is separate:
 * OnHit does not call it, so a hit is silent unless a caller asks for the sound.
 */
#include "game/player/bullet_hit_zone.h"

#include "engine/core/application.h"
#include "engine/math/quaternion.h"
#include "game/combat/damage_manager.h"
#include "game/effects/impact_sound.h"
#include "game/player/bullet.h"

namespace game {

namespace {

constexpr float kSoundLifeTime = 5.0f;
// Decals lean a little downwards from the bullet's path.
constexpr float kDecayDrop = 0.2f;

}  // namespace

void BulletHitZone::Describe(ls::Schema& s) { DescribeZone(s); }

void BulletHitZone::DescribeZone(ls::Schema& s) {
    s.Field("ParticleSticky", ParticleSticky)
        .Field("ParticleHit", ParticleHit)
        .Field("ParticleFlow", ParticleFlow);
    s.Field("ParticleLifeTime", ParticleLifeTime)
        .Field("ParticleParticleFlowLifeTime", ParticleParticleFlowLifeTime);
    s.Field("RootObject", RootObject).Field("DecayFX", DecayFX).Field("DecayDuration", DecayDuration);
    s.Field("Suffix", Suffix).Field("Sounds", Sounds).Field("HasAction", HasAction);
    s.Field("BaseActionDistance", BaseActionDistance);
}

void BulletHitZone::OnCreate() {
    // An authored root wins. Otherwise the owner is the object with the DamageManager, or the top
    // of the hierarchy for things without one.
    if (RootObject) return;
    if (auto* owner = GetComponentInParent<DamageManager>())
        RootObject = ls::Handle<ls::GameObject>(&owner->gameObject());
    else
        RootObject = ls::Handle<ls::GameObject>(&transform().root().gameObject());
}

bool BulletHitZone::ActionAllowed() const {
    const DamageManager* owner = GetComponentInParent<DamageManager>();
    // The character's flag replaces the zone's own: HasAction true with haveAction false gives
    // false.
    return owner ? owner->haveAction : HasAction;
}

void BulletHitZone::OnHit(const ls::RaycastHit& hit, Bullet& bullet) {
    ls::Transform& bulletTransform = bullet.transform();
    const ls::Quat hitRotation = hit.transform().rotation();
    if (DecayFX) {
        // A level forward of (0, 0, 1) becomes (0, -0.2, 1), about 11 degrees downwards.
        const ls::Vec3 lean = bulletTransform.forward() - ls::kVec3Up * kDecayDrop;
        ls::GameObject* decal = ls::Instantiate(*DecayFX, hit.point, ls::LookRotation(lean));
        ls::Destroy(decal, DecayDuration);
    }
    if (ParticleHit) {
        ls::GameObject* fx = ls::Instantiate(*ParticleHit, hit.point, hitRotation);
        fx->transform().SetRotation(ls::LookRotation(hit.normal));
        if (ParticleSticky) {
            // As a child of the zone the effect moves with the body part instead of hanging in the
            // air.
            fx->transform().SetParent(&transform());
            fx->SetName("FX");
        }
        ls::Destroy(fx, ParticleLifeTime);
    }
    if (ParticleFlow) {
        ls::GameObject* flow = ls::Instantiate(*ParticleFlow, transform().position(), hitRotation);
        // The flow effect starts at the zone's position, not the hit point, and then travels with
        // the bullet.
        flow->transform().SetParent(&bulletTransform);
        ls::Destroy(flow, ParticleParticleFlowLifeTime);
    }
}

void BulletHitZone::AddAudio(ls::Vec3 point) {
    // Without clips the sound object would stay silent: none is made.
    if (Sounds.empty()) return;
    ls::GameObject* sound = ls::GameObject::Create("SoundHit");
    sound->transform().SetPosition(point);
    sound->AddComponent<ImpactSound>()->Sounds = Sounds;
    ls::Destroy(sound, kSoundLifeTime);
}

}  // namespace game
