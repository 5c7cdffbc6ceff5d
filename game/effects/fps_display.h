#pragma once
// The frame-time overlay: a red label across the top of the screen with the smoothed real frame time in
// milliseconds and the frame rate it gives.

#include <string>

#include "engine/core/component.h"
#include "engine/core/rect.h"

namespace game {

class FPSDisplay : public ls::Component {
public:
    /// Smoothed real frame time in seconds.
    float deltaTime = 0.0f;

    void Describe(ls::Schema& s);
    void OnUpdate();
    void OnGui();

    /// The label's text for a smoothed frame time: "16.7 ms (60 fps)".
    static std::string Caption(float deltaTime);
    /// The label's rectangle and font size on a screen of `width` x `height` pixels.
    static ls::Rect LabelRect(int width, int height);
    static int FontSize(int height);
};

}  // namespace game
