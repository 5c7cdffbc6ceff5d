/*
 * Binds each component's content name to its type and each asset type to its load function, in one
 * call at start-up.
 */
#include "engine/animation/animation.h"

#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "engine/core/asset_loader.h"

namespace ls {

void RegisterAnimationComponents() {
    RegisterComponent<Animator>("Animator");
    RegisterComponent<AnimationPlayer>("AnimationPlayer");
    RegisterAssetLoader<AnimationClip>(&LoadAnimationClip);
    RegisterAssetLoader<AnimatorController>(&LoadAnimatorController);
}

}  // namespace ls
