#pragma once
// The pause screen's sensitivity slider: shows the stored aim sensitivity, stores a changed one and
// hands it to the player's input reader at once.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/ui/slider.h"

namespace game {

class SensitivitySettings : public ls::Component {
  public:
    ls::Handle<ls::Slider> slider;
    /// Optional click played on a change.
    ls::Handle<ls::AudioSource> source;

    // Run-time state: set while playing, never authored, so not in the schema.
    /// The stored sensitivity rounded to a whole number, as last put on the slider.
    float sen = 0;

    void Describe(ls::Schema& s);
    void OnEnable();
    /// Puts the stored sensitivity on the slider (rounded half to even) and hands the stored value
    /// itself to the input reader.
    void Init();
    /// The slider's change handler: click, store the value, hand it to the input reader.
    void Test();

  private:
    /// Gives the one FPSInputController of the scene, if any, the stored sensitivity.
    void LoadSetting();
};

}  // namespace game
