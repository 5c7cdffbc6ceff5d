#pragma once
// Writes weighted blends of clips onto the transforms under an animated object. Shared by the state
// machine (two states while cross-fading) and the clip player (any number of fading clips).

#include <memory>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace ls {

class GameObject;

/// Per animated object. Each (object, property) a clip drives is bound once, on first sight, and its
/// value at that moment is kept as the rest pose: where clips of a blend leave a channel or a weight
/// unused, the rest value fills in. A clip path with no object under the root is logged once and skipped.
class PoseMixer {
  public:
    /// Starts a new blend; nothing is written until Apply.
    void Begin();
    /// Adds `clip` sampled at clip time `time` (seconds) with `weight` (0..1) to the blend. The mixer
    /// keeps every clip it has bound alive, so its bindings stay valid.
    void Add(GameObject& root, const std::shared_ptr<const AnimationClip>& clip, float time, float weight);
    /// Writes every target that received weight: the weighted mean where the weights reach 1, else
    /// topped up with the rest pose.
    void Apply();

  private:
    struct Target {
        Handle<GameObject> object;
        ClipProperty property = ClipProperty::LocalPosition;
        Vec3 rest = kVec3Zero;  // Euler degrees for rotations
        /// The rest rotation as a quaternion, made once when bound.
        Quat restRotation = kQuatIdentity;
        Vec3 sum = kVec3Zero;
        Quat rotationSum{0, 0, 0, 0};
        float weight = 0;
    };
    struct BoundClip {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<int> targets;  // per curve; -1 where the path has no object
    };

    const BoundClip& Bind(GameObject& root, const std::shared_ptr<const AnimationClip>& clip);
    int BindTarget(GameObject& root, const AnimationClip& clip, const ClipCurve& curve);

    std::vector<Target> targets_;
    std::vector<BoundClip> clips_;
};

}  // namespace ls
