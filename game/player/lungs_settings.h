#pragma once
// The breath button's lung gauge. Pressing the button starts a held breath: the full gauge shows and
// empties at `speed` per second of game time while the music is turned down, the breath sound plays
// and the scope overlay is kept still ("NoScope"); when the gauge is empty the breath ends, the scope
// overlay sways again ("ScopeOut") and the music comes back at half volume. The aim's own steadiness
// follows the Left Shift key (the first-person motor's breath target), not this gauge.

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/ui/graphics.h"

namespace game {

class LungsSettings : public ls::Component {
  public:
    /// The gauge: fill 1 is a full breath.
    ls::Handle<ls::UiImage> lungsImage;
    /// Fill lost per second of game time while the breath is held: a breath lasts 1 / speed seconds.
    float speed = 0.0f;
    /// The scope overlay's animator.
    ls::Handle<ls::Animator> scopeZoom;
    /// The breath sound.
    ls::Handle<ls::AudioSource> audioSource;

    // Run-time state: set while playing, never authored, so not in the schema.
    /// A breath is being held.
    bool startCounting = false;

    void Describe(ls::Schema& s);
    void OnStart();
    void OnUpdate();
    void OnDisable();

    /// The breath button's handler: starts a held breath. Pressing the input layer's "Breath" button
    /// (the on-screen BREATH, or Left Shift) calls it.
    void OffNoise();

  private:
    /// Refills the gauge and hides it.
    void OnNoise();
    void SetMusicVolume(float volume);
};

}  // namespace game
