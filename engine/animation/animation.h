#pragma once
// The animation facility's entry point.

namespace ls {

/// Makes "Animator" and "AnimationPlayer" known to content files, and AssetRef<AnimationClip> and
/// AssetRef<AnimatorController> fields loadable (from content/<path>.json). Call once at start-up;
/// calling again is harmless.
void RegisterAnimationComponents();

}  // namespace ls
