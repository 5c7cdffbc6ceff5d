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
    s.Field("AiDelayMin", AiDelayMin).Field("footstepSound", footstepSound).Field("targetPosition", targetPosition);
    s.Field("RunPose", RunPose).Field("IdlePose", IdlePose).Field("DistanceToGround", DistanceToGround);
}

void Enemy::OnStart() {
    if (!AnimationObject) AnimationObject = ls::Handle<ls::AnimationPlayer>(GetComponent<ls::AnimationPlayer>());
    characterController = ls::Handle<ls::CharacterController>(GetComponent<ls::CharacterController>());
    if (AnimationObject) AnimationObject->PlayQueued(IdlePose);
}

void Enemy::OnUpdate() {
    const float dt = ls::Time::DeltaTime();
    Think(dt);
    isGrounded = GroundChecking();
    targetPosition.y = transform().position().y;
    Turn(dt);

    ls::AnimationPlayer* animation = AnimationObject.Get();
    if (state == kRun) {
        if (animation) animation->CrossFade(RunPose, kCrossFade);
        const ls::Vec3 heading = ls::Normalized(targetPosition - transform().position());
        moveDirection += (heading - moveDirection) * ls::Clamp(dt * Slip, 0.0f, 1.0f);
    } else if (state == kIdle) {
        if (animation) animation->CrossFade(IdlePose, kCrossFade);
        moveDirection = ls::Vec3(0, 0, 0);
    }
    moveDirection.y = fallvelocity;
    if (ls::CharacterController* controller = characterController.Get()) controller->Move(moveDirection * Speed * dt);
    if (!isGrounded) fallvelocity += GravityMult * kFall * dt;
}

void Enemy::Think(float dt) {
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

void Enemy::Turn(float dt) {
    const ls::Vec3 heading = ls::Normalized(targetPosition - transform().position());
    // Standing on the target there is no heading to turn to.
    if (heading == ls::kVec3Zero) return;
    const ls::Quat look = ls::LookRotation(heading);
    transform().SetRotation(ls::Lerp(transform().rotation(), look, ls::Clamp01(kTurnRate * dt)));
}

bool Enemy::GroundChecking() {
    const ls::Collider* collider = GetComponent<ls::Collider>();
    if (!collider) return false;
    if (const ls::CharacterController* controller = characterController.Get(); controller && controller->isGrounded())
        return true;
    ls::RaycastHit hit;
    return ls::Physics::Raycast(collider->bounds().center(), ls::Vec3(0, -1, 0), hit, DistanceToGround + kProbeMargin);
}

}  // namespace game
