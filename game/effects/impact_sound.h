#pragma once
// The sound of a bullet's impact: plays one of its clips once, on its first frame.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset_ref.h"
#include "engine/core/component.h"

namespace game {

class ImpactSound : public ls::Component {
  public:
    std::vector<ls::AssetRef<ls::AudioClip>> Sounds;

    void Describe(ls::Schema& s);
    void OnStart();

  private:
    ls::Handle<ls::AudioSource> audiosource;
};

}  // namespace game
