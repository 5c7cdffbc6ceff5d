#pragma once
// A flickering UI image: on activation it waits a moment, toggles, flickers faster and faster for 1 to
// 2.4 seconds and then stays shown. Deactivating the object stops the flicker where it is.

#include "engine/audio/audio_clip.h"
#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/ui/graphics.h"

namespace game {

class Blink : public ls::Component {
  public:
    /// The object's own graphic, taken on activation.
    ls::Handle<ls::Graphic> imageToToggle;
    /// Whether the graphic shows until the flicker starts.
    bool defaultState = true;
    /// Played once at the world origin when the flicker starts, if set.
    ls::AssetRef<ls::AudioClip> clip;

    // Run-time state: set while playing, never authored, so not in the schema.
    /// Half the flicker's length in seconds; replaced on activation by a random value in [0.5, 1.2].
    float interval = 1.0f;
    /// Seconds before the flicker; replaced on activation by a random value in [0, 0.5].
    float BeforeStart = 0.0f;

    void Describe(ls::Schema& s);
    void OnEnable();

  private:
    ls::Sequence Flicker();
};

}  // namespace game
