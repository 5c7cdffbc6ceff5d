#pragma once
// A wandering character: every few seconds it picks a random point of the patrol square around the
// world origin and runs towards it or stands idle, and it falls under its own gravity when it leaves
// the ground.

#include <string>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/physics/character_controller.h"

namespace game {

class Enemy : public ls::Component {
  public:
    float GravityMult = 1;
    /// How fast the heading follows the target, per second.
    float Slip = 10;
    ls::Handle<ls::AnimationPlayer> AnimationObject;
    /// Metres per second.
    float Speed = 3;
    /// Half the width of the square around the world origin that targets are drawn from.
    float PatolDistance = 200;
    float AiDelayMax = 10;
    float AiDelayMin = 1;
    std::vector<ls::AssetRef<ls::AudioClip>> footstepSound;
    std::string RunPose = "Run";
    std::string IdlePose = "Idle";
    float DistanceToGround = 0.1f;

    // Run-time state: set while playing, never authored, so not in the schema.
    ls::Vec3 targetPosition{0, 0, 0};

    void Describe(ls::Schema& s);
    void OnStart();
    void OnUpdate();
    /// Stands on something: the controller says so, or a short ray down from the collider's centre
    /// meets something. False without a collider.
    bool GroundChecking();

    // Working state, readable by tests.
    float fallVelocity() const { return fallvelocity; }
    ls::Vec3 movement() const { return moveDirection; }
    int32_t currentState() const { return state; }
    float timeToThink() const { return timethink; }
    bool grounded() const { return isGrounded; }

  private:
    static constexpr int32_t kRun = 0;
    static constexpr int32_t kIdle = 1;

    void Think(float dt);

    float fallvelocity = 0;
    ls::Vec3 moveDirection{0, 0, 0};
    int32_t state = kRun;
    float timethink = 0;
    ls::Handle<ls::CharacterController> characterController;
    bool isGrounded = false;
};

}  // namespace game
