#pragma once
// The zoom slider of the gameplay screen. Its value is the scope's field of view in degrees; at its
// maximum the scope is not zoomed. It tells the rifle whether to zoom, plays the scope overlay's
// "ScopeIn" and "ScopeOut", sets its smallest field of view from the chosen rifle and, on the first
// level of the first story, runs the tutorial's step.

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/ui/slider.h"

namespace game {

class SliderSettings : public ls::Component {
  public:
    ls::Handle<ls::Slider> slider;
    /// The object carrying the slider OnChangeFunction reads.
    ls::Handle<ls::GameObject> zoomSlider;
    /// The scope overlay's animator.
    ls::Handle<ls::Animator> scopeZoom;

    // Run-time state: set while playing, never authored, so not in the schema.
    /// The slider's value differs from its maximum.
    bool shouldZoom = false;
    /// The value read by the last OnChangeFunction.
    float zoomValue = 0.0f;

    void Describe(ls::Schema& s);
    /// Sets the slider's minimum from the chosen rifle (degrees: 6, 2, 8, 1 for rifles 0 to 3).
    void OnEnable();
    /// Puts the slider back to its maximum.
    void OnDisable();

    /// The slider's change handler.
    void OnChangeFunction();
    /// Puts the slider back to its maximum: zoom off.
    void Reset();

    /// The smallest field of view of rifle `gun`, or a negative value for a rifle the table lacks.
    static float MinimumFieldOfView(int32_t gun);
};

}  // namespace game
