#pragma once
// On the zoom slider: the mouse wheel and a two-finger pinch (the input layer's "Mouse ScrollWheel"
// notches) move the slider as a drag would, a notch forward zooming in by `notchStep` of its range.

#include "engine/core/component.h"
#include "engine/ui/slider.h"

namespace game {

class ZoomWheel : public ls::Component {
  public:
    /// The zoom slider; the one on this object when not authored.
    ls::Handle<ls::Slider> slider;
    /// Fraction of the slider's range one notch moves.
    float notchStep = 0.1f;

    void Describe(ls::Schema& s);
    void OnCreate();
    void OnUpdate();
};

}  // namespace game
