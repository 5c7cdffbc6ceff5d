#pragma once
// An enemy gunman: he keeps facing the player and shoots at him at a fixed interval until he dies or
// is told to stop. A shot that meets the player takes `damage` from the player's health.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset_ref.h"
#include "engine/core/clone.h"
#include "engine/core/component.h"

namespace game {

class DamageManager;

class EnemyFire : public ls::Component {
  public:
    ls::Handle<ls::GameObject> player;
    /// The muzzle flash, made at the muzzle for 2 s at every shot.
    ls::AssetRef<ls::Template> ShootFX;
    ls::Handle<ls::GameObject> MuzzlePoint;
    ls::AssetRef<ls::AudioClip> SoundShoot;
    ls::Handle<ls::AudioSource> Audio;
    /// Seconds between shots.
    float timeToShoot = 0;
    /// Taken from the player's health by each shot that meets him.
    float damage = 0;

    // Run-time state: set while playing, never authored, so not in the schema.
    ls::Handle<DamageManager> damageManager;
    bool isFiring = false;
    /// Seconds left to the next shot.
    float untilNextShot = 0;

    void Describe(ls::Schema& s);
    void OnStart();
    void OnUpdate();
    void OnFixedUpdate();
    /// Casts the shot along the gunman's forward direction; it hurts only the player.
    void Fire();
    void StopFire() { isFiring = false; }

  private:
    void ShowShot();
};

}  // namespace game
