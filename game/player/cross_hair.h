#pragma once
// A plain crosshair drawn in the middle of the screen.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace game {

/// Draws the texture at its own pixel size in the middle of the screen, tinted, then sets the GUI
/// colour back to white. For the immediate-mode GUI stage.
void DrawCentredCrosshair(std::string_view texture, ls::Color tint);

class CrossHair : public ls::Component {
  public:
    /// The texture's name; nothing is drawn without one.
    std::string CrosshairImg;

    void Describe(ls::Schema& s);
    void OnGui();
};

}  // namespace game
