#pragma once
// A cartridge case thrown out by the rifle: when it lands it clinks (one of its sounds, slowed with
// the game down to half pitch) and may leave a small effect.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset_ref.h"
#include "engine/core/clone.h"
#include "engine/core/component.h"
#include "engine/physics/colliders.h"

namespace game {

class ShellDrop : public ls::Component {
  public:
    /// Left where the case lands (for 3 s).
    ls::AssetRef<ls::Template> ParticleHit;
    /// One of these, chosen at random, plays at every landing.
    std::vector<ls::AssetRef<ls::AudioClip>> Sounds;

    // Run-time state: set while playing, never authored, so not in the schema.
    /// The case's audio source, taken on the first frame when there are sounds to play.
    ls::Handle<ls::AudioSource> audiosource;

    void Describe(ls::Schema& s);
    void OnStart();
    void OnUpdate();
    void OnCollisionEnter(const ls::Collision& collision);
};

}  // namespace game
