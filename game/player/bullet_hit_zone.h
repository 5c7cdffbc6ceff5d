#pragma once
// A hit zone: a collider on a body part of a character (or on a prop) that tells the bullet what it
// hit. The base zone leaves the impact effects; the kinds derived from it add damage.

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset_ref.h"
#include "engine/core/clone.h"
#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/physics/physics.h"

namespace game {

class Bullet;

class BulletHitZone : public ls::Component {
  public:
    /// The impact effect is parented to the zone (and named "FX").
    bool ParticleSticky = true;
    ls::AssetRef<ls::Template> ParticleHit;
    ls::AssetRef<ls::Template> ParticleFlow;
    float ParticleLifeTime = 5.0f;
    float ParticleParticleFlowLifeTime = 5.0f;
    /// The character the zone belongs to.
    ls::Handle<ls::GameObject> RootObject;
    ls::AssetRef<ls::Template> DecayFX;
    float DecayDuration = 10.0f;
    /// Body-part code handed to the damage model; 0 is the head.
    int32_t Suffix = 0;
    std::vector<ls::AssetRef<ls::AudioClip>> Sounds;
    /// The action camera may follow a bullet towards this zone, unless the character it belongs to says
    /// otherwise (see ActionAllowed).
    bool HasAction = true;
    float BaseActionDistance = 0.0f;

    void Describe(ls::Schema& s);
    /// Finds the character it belongs to when RootObject is not authored.
    void OnCreate();

    /// The bullet's hit on this zone: the common effects (decal, impact effect, trailing effect).
    virtual void OnHit(const ls::RaycastHit& hit, Bullet& bullet);
    /// Whether the action camera may follow a bullet towards this zone: the `haveAction` of the
    /// character it is part of, or the zone's own flag on a thing that has none.
    bool ActionAllowed() const;
    /// Plays one of Sounds at `point` from a short-lived "SoundHit" object.
    void AddAudio(ls::Vec3 point);

  protected:
    void DescribeZone(ls::Schema& s);
};

}  // namespace game
