#pragma once
// Where objects are drawn this frame when that is not where they are: bodies of the simulation drawn
// between two physics steps (slow motion steps once in many frames). The producer (the physics system)
// fills it in the render stage, before the renderer draws; the renderer reads it. Game code never
// sees these poses in transforms: a transform holds the simulated pose.
//
//   poses.Clear();
//   poses.Set(body.transform(), drawn * glm::inverse(simulated));  // moves the body and all under it
//   Mat4 model = poses.DrawMatrix(renderer.transform());

#include <utility>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/core/transform.h"
#include "engine/math/types.h"

namespace ls {

class DrawPoses final : public Subsystem {
  public:
    SubsystemOrder order() const override { return SubsystemOrder::Physics; }

    /// Forgets every correction (each frame, before the new ones).
    void Clear();
    /// Draws `transform` and everything under it moved by `correction`, a world-to-world matrix.
    void Set(const Transform& transform, const Mat4& correction);
    /// The matrix to draw `transform` with this frame: its world matrix, moved by the correction of
    /// the nearest of itself and its ancestors that has one.
    Mat4 DrawMatrix(const Transform& transform) const;
    /// True when nothing is drawn elsewhere than where it is.
    bool empty() const { return corrections_.empty(); }

  private:
    const Mat4* Find(const Transform* transform) const;

    // Sorted by address when first read after a Set; capacity is kept from frame to frame.
    mutable std::vector<std::pair<const Transform*, Mat4>> corrections_;
    mutable bool sorted_ = true;
};

}  // namespace ls
