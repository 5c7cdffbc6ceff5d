#pragma once
// The OUTLINE button's help: while it shows, every live enemy's body is drawn with a bright rim round
// its silhouette, a few pixels wide however far he stands and however far the scope zooms. Yellow,
// which every kind of colour blindness still tells from the scene by its brightness.

#include <vector>

#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace ls {
class SkinnedMeshRenderer;
}

namespace game {

class TargetOutline {
  public:
    /// The rim's colour and its width on the screen, in pixels.
    static constexpr ls::Color kColor{1.0f, 0.86f, 0.1f, 1.0f};
    static constexpr float kPixels = 3.0f;

    /// Called every frame: outlines the live enemies when `on`, and takes the rim off every body it
    /// outlined before that is no longer one of them (a dead man, or the outline off).
    void Show(bool on);

  private:
    std::vector<ls::Handle<ls::SkinnedMeshRenderer>> outlined;
};

}  // namespace game
