#pragma once
// How large things look from where the scene is drawn, for work that only needs doing for what is seen
// well. The renderer sets it each drawn frame from its first camera that draws the world; runs that draw
// nothing never do, and then everything counts as near (so what they do never depends on a view).
//
//   if (const ViewDetail::Eye* eye = ViewDetail::eye()) { float px = eye->PixelsAcross(size, position); }

#include "engine/math/types.h"

namespace ls {

class ViewDetail {
  public:
    struct Eye {
        Vec3 position = kVec3Zero;
        /// Pixels a metre spans at a metre's distance (the screen's height over the field of view).
        float pixelsPerMetre = 0.0f;
        /// About how many pixels a thing `size` metres across at `where` spans on the screen.
        float PixelsAcross(float size, Vec3 where) const;
    };

    /// The eye of the last frame drawn, or null when nothing draws.
    static const Eye* eye();
    /// Set by the renderer each frame it draws; Clear when it stops drawing.
    static void Set(const Eye& eye);
    static void Clear();
};

}  // namespace ls
