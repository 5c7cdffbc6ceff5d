#pragma once
// The frame-time overlay: red lines of figures in the upper left of the screen, below the pause button,
// the menus' top bar and the mission's hint, clear of the mission timer, the first the smoothed real frame time
// in milliseconds and the frame rate it gives. A further figure is a further line below the others.

#include <string>
#include <vector>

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

    /// The lines the overlay shows now, top to bottom.
    std::vector<std::string> Lines() const;
    /// The frame-time line for a smoothed frame time: "16.7 ms (60 fps)".
    static std::string Caption(float deltaTime);
    /// Where line `line` (0 the top one) goes on a screen of `width` x `height` pixels.
    static ls::Rect LineRect(int width, int height, int line);
    static int FontSize(int height);
};

}  // namespace game
