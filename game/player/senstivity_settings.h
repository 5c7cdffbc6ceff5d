#pragma once
// The pause screen's sensitivity slider: shows the stored aim sensitivity and stores a changed one.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/ui/slider.h"

namespace game {

class SenstivitySettings : public ls::Component {
public:
    /// The stored sensitivity rounded to a whole number, as last put on the slider.
    float sen = 0;
    ls::Handle<ls::Slider> slider;
    /// Optional click played on a change.
    ls::Handle<ls::AudioSource> source;

    void Describe(ls::Schema& s);
    void OnEnable();
    /// Puts the stored sensitivity on the slider (rounded half to even).
    void Init();
    /// The slider's change handler: click, store the value.
    void Test();
};

}  // namespace game
