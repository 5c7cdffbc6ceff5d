#pragma once
// The exchange of fire between a thug and a police officer. Both fire at random intervals; the
// thug's shots only show and sound, while each of the officer's own shots drains his health bar, and
// when it is empty he dies, which fails the mission.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/app_static.h"
#include "engine/core/asset_ref.h"
#include "engine/core/clone.h"
#include "engine/core/component.h"
#include "engine/ui/slider.h"

namespace game {

class DamageManager;

class EnemyShoot : public ls::Component {
  public:
    static inline ls::AppStatic<ls::Handle<EnemyShoot>> instance;

    ls::Handle<ls::GameObject> MuzzlePoint;
    ls::AssetRef<ls::Template> ShootFX;
    ls::AssetRef<ls::AudioClip> SoundShoot;
    ls::Handle<ls::AudioSource> Audio;
    /// A police officer rather than a thug.
    bool isPolice = false;
    /// The officer's health bar.
    ls::Handle<ls::Slider> myHealth;
    float health = 5;
    float damageToPolice = 0.2f;

    // Run-time state: set while playing, never authored, so not in the schema.
    ls::Handle<DamageManager> damagaMan;

    void Describe(ls::Schema& s);
    void OnStart();
    void OnDisable();
    void PoliceShoot();
    void ThugShoot();
};

}  // namespace game
