#pragma once
// The frame-time overlay: red lines of figures in the upper left of the screen, below the pause button,
// the menus' top bar and the mission's hint, clear of the mission timer, the first the smoothed real frame
// time in milliseconds and the frame rate it gives. A further figure is a further line below the others.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/rect.h"

namespace ls {
struct FrameStats;
}

namespace game {

class FPSDisplay : public ls::Component {
  public:
    // Run-time state: set while playing, never authored, so not in the schema.
    /// Smoothed real frame time in seconds.
    float deltaTime = 0.0f;

    void OnUpdate();
    void OnGui();
    /// While shown, the renderer waits for the GPU after each stage, so the split below is true.
    void OnEnable();
    void OnDisable();

    /// The lines the overlay shows now, top to bottom.
    std::vector<std::string> Lines() const;
    /// The frame-time line for a smoothed frame time: "16.7 ms (60 fps)".
    static std::string Caption(float deltaTime);
    /// The line under it: the last frame's draw calls (the shadow map's among them), triangles and how
    /// its `frameMs` split into game, shadow map, scene and UI:
    /// "30 draws (12 shadow), 41k triangles | game 3.1, shadow 2.0, scene 9.5, UI 1.2 ms". The overlay
    /// shows it as two lines, cut at the bar.
    static std::string Figures(const ls::FrameStats& stats, float frameMs);
    /// Where line `line` (0 the top one) goes on a screen of `width` x `height` pixels.
    static ls::Rect LineRect(int width, int height, int line);
    static int FontSize(int height);
};

}  // namespace game
