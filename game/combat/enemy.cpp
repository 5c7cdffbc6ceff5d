/*
 * Moves a character around by itself: a timer picks a target and a state, and each frame turns
 * them into rotation, animation and controller movement. OnUpdate runs Think first, so a fresh
 * target is used in the same frame, then checks the ground and builds one movement vector from the
 * smoothed heading and the fall velocity. Fall speed gained in a frame takes effect in the next
 * frame's move.
 */
#include "game/combat/enemy.h"

#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"

namespace game {

namespace {
constexpr float kTurnRate = 5;
constexpr float kFall = -90;
constexpr float kCrossFade = 0.3f;
constexpr float kProbeMargin = 0.1f;
}  // namespace

void Enemy::Describe(ls::Schema& s) {
    s.Field("GravityMult", GravityMult).Field("Slip", Slip).Field("AnimationObject", AnimationObject);
    s.Field("Speed", Speed).Field("PatolDistance", PatolDistance).Field("AiDelayMax", AiDelayMax);
    s.Field("AiDelayMin", AiDelayMin).Field("footstepSound", footstepSound);
    s.Field("RunPose", RunPose).Field("IdlePose", IdlePose).Field("DistanceToGround", DistanceToGround);
}

void Enemy::OnStart() {
    if (!AnimationObject)
        AnimationObject = ls::Handle<ls::AnimationPlayer>(GetComponent<ls::AnimationPlayer>());
    characterController = ls::Handle<ls::CharacterController>(GetComponent<ls::CharacterController>());
    if (AnimationObject) AnimationObject->PlayQueued(IdlePose);
}

void Enemy::OnUpdate() {
    const float dt = ls::Time::DeltaTime();
    Think(dt);
    isGrounded = GroundChecking();
    ls::Transform& body = transform();
    const ls::Vec3 position = body.position();
    // Levels the target with the character, since Think stores its y as 0; the heading then has no
    // vertical part and the body does not tilt.
    targetPosition.y = position.y;
    const ls::Vec3 heading = ls::Normalized(targetPosition - position);
    // Standing on the target there is no heading to turn to.
    if (heading != ls::kVec3Zero)
        body.SetRotation(ls::Lerp(body.rotation(), ls::LookRotation(heading), ls::Clamp01(kTurnRate * dt)));

    ls::AnimationPlayer* animation = AnimationObject.Get();
    if (state == kRun) {
        if (animation) animation->CrossFade(RunPose, kCrossFade);
        // Closes a share of the gap to the heading: with Slip 10 and a 0.02 s frame that is 20%.
        // The clamp prevents overshoot when a frame lasts longer than 0.1 s.
        moveDirection += (heading - moveDirection) * ls::Clamp(dt * Slip, 0.0f, 1.0f);
    } else if (state == kIdle) {
        if (animation) animation->CrossFade(IdlePose, kCrossFade);
        moveDirection = ls::Vec3(0, 0, 0);
    }
    moveDirection.y = fallvelocity;
    if (ls::CharacterController* controller = characterController.Get())
        controller->Move(moveDirection * Speed * dt);
    // With GravityMult 1, a 0.02 s frame off the ground adds -1.8; the move scales the result by
    // Speed like the rest of the vector.
    if (!isGrounded) fallvelocity += GravityMult * kFall * dt;
}

void Enemy::Think(float dt) {
    // The timer starts at 0, so the first update picks a target at once.
    if (timethink > 0) {
        timethink -= dt;
        return;
    }
    ls::Random& random = ls::Rng();
    const float x = random.Range(-PatolDistance, PatolDistance);
    const float z = random.Range(-PatolDistance, PatolDistance);
    targetPosition = ls::Vec3(x, 0, z);
    timethink = random.Range(AiDelayMin, AiDelayMax);
    state = random.Range(0, 2);
}

bool Enemy::GroundChecking() {
    const ls::CharacterController* controller = characterController.Get();
    // The controller is the wanderer's collider; without one found yet, any other will do.
    const ls::Collider* collider = controller ? controller : GetComponent<ls::Collider>();
    if (!collider) return false;
    if (controller && controller->isGrounded()) return true;
    ls::RaycastHit hit;
    return ls::Physics::Raycast(collider->bounds().center(), ls::Vec3(0, -1, 0), hit,
                                DistanceToGround + kProbeMargin);
}

}  // namespace game
