#include "game/player/fps_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/schema.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"
#include "engine/math/vector.h"
#include "engine/physics/rigidbody.h"

namespace game {

namespace {
constexpr ls::Vec3 kLeft{-1.0f, 0.0f, 0.0f};
// The frame rate the per-frame rates of the look are tuned for (the gameplay's cap): the sway, the kick's
// recovery, the smoothing and the breath move by time, as far in a second at any frame rate as they do
// in 30 frames.
constexpr float kTuningFrameRate = 30.0f;
// How fast the view rises into a shot's kick: half the way each tuning frame, so that it climbs over a
// few frames instead of jumping.
constexpr float kKickRiseKeep = 0.5f;

// The share of a per-tuning-frame step `keep` (the part left each frame) that remains after `seconds`.
float KeptAfter(float keep, float seconds) { return std::pow(keep, seconds * kTuningFrameRate); }
}  // namespace

void FPSController::Describe(ls::Schema& s) {
    s.Field("motor", motor).Field("FPSCamera", FPSCamera);
    s.Field("FPSmain", FPSmain).Field("GunView", GunView);
    s.Field("sensitivityX", sensitivityX).Field("sensitivityY", sensitivityY);
    s.Field("minimumX", minimumX)
        .Field("maximumX", maximumX)
        .Field("minimumY", minimumY)
        .Field("maximumY", maximumY);
    s.Field("Speed", Speed).Field("noiseX", noiseX).Field("noiseY", noiseY).Field("Noise", Noise);
    s.Operation("Jump", &FPSController::Jump).Operation("Boost", &FPSController::Boost);
    s.Operation("Holdbreath", &FPSController::Holdbreath).Operation("Stun", &FPSController::Stun);
    s.Operation("HideGun", &FPSController::HideGun);
}

void FPSController::OnCreate() {
    if (!motor) motor = GetComponent<CharacterMotor>();
}

void FPSController::OnEnable() {
    if (FPSmain) FPSmain->transform().SetParent(transform().parent());
}

void FPSController::OnStart() {
    if (!FPSCamera) FPSCamera = gameObject().GetComponentInChildren<ls::Camera>();
    if (FPSCamera) {
        localCameraPositionTemp = FPSCamera->transform().localPosition();
        localCameraRotationTemp = FPSCamera->transform().localRotation();
    } else {
        ls::Log("{}: FPSController has no FPSCamera and no camera on the rig or below it",
                transform().Path());
    }
    // The look sets the rotation itself, so physics must not turn the body as well.
    if (auto* body = GetComponent<ls::Rigidbody>()) body->SetFreezeRotation(true);
    originalRotation = transform().localRotation();
}

void FPSController::OnUpdate() {
    if (auto* m = Motor()) m->boostMults = m->boostMults + (1.0f - m->boostMults) * ls::Time::DeltaTime();
    // The kick recovers in game time: it holds while the game is paused.
    stunY = stunY * KeptAfter(19.0f / 20.0f, ls::Time::DeltaTime());
    kickShown_ = stunY + (kickShown_ - stunY) * KeptAfter(kKickRiseKeep, ls::Time::DeltaTime());
    UpdateSway();
    UpdateLook();
    breathHolderVal = breathHolderValtarget + (breathHolderVal - breathHolderValtarget) *
                                                  KeptAfter(0.9f, ls::Time::UnscaledDeltaTime());
    if (FPSCamera) {
        // Each angle's change the short way round: a yaw passing 0 changes by a little, not by -360.
        const ls::Vec3 angles = FPSCamera->transform().eulerAngles();
        rotationDif =
            ls::Vec3(ls::DeltaAngle(lastRotation.x, angles.x), ls::DeltaAngle(lastRotation.y, angles.y),
                     ls::DeltaAngle(lastRotation.z, angles.z));
        lastRotation = angles;
    }
}

void FPSController::UpdateSway() {
    if (!Noise) {
        noisedeltaX = 0.0f;
        noisedeltaY = 0.0f;
        return;
    }
    const float r1 = static_cast<float>(ls::Rng().Range(-10, 10));
    const float r2 = static_cast<float>(ls::Rng().Range(-10, 10));
    // Tuning frames of game time in this frame: the sway follows the time scale and stops with the game.
    const float frames = std::min(ls::Time::DeltaTime() * kTuningFrameRate, 1.0f);
    const float time = ls::Time::GameTime();
    noisedeltaX += frames * (noiseX * std::cos(time) * r1 / 5.0f - noisedeltaX) / 100.0f;
    noisedeltaY += frames * (noiseY * std::sin(time) * r2 / 5.0f - noisedeltaY) / 100.0f;
}

void FPSController::UpdateLook() {
    // The hand's turn is the input itself, whatever the frame rate; the sway is a turn per tuning frame
    // of game time, so it drifts as far in a second at any frame rate and not at all while paused.
    const float swayFrames = ls::Time::DeltaTime() * kTuningFrameRate;
    const ls::Vec2 turn = TurnFor(mouseDirection);
    rotationXtemp += turn.x + noisedeltaX * breathHolderVal * swayFrames;
    rotationYtemp += turn.y + noisedeltaY * breathHolderVal * swayFrames;

    const float keep = SmoothingKeptAfter(ls::Time::UnscaledDeltaTime());
    rotationX = rotationXtemp + (rotationX - rotationXtemp) * keep;
    rotationY = rotationYtemp + (rotationY - rotationYtemp) * keep;

    if (rotationX >= 360.0f || rotationX <= -360.0f) {
        rotationX = 0.0f;
        rotationXtemp = 0.0f;
    }
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    rotationYtemp = ClampAngle(rotationYtemp, minimumY, maximumY);

    Turned().SetLocalRotation(originalRotation * ls::AngleAxis(rotationX, ls::kVec3Up) *
                              ls::AngleAxis(rotationY + kickShown_, kLeft));
}

void FPSController::OnFixedUpdate() {
    const float dt = ls::Time::DeltaTime();
    CharacterMotor* m = Motor();
    const float speed = (m ? ls::Magnitude(m->velocity()) : 0.0f) / 2.0f;
    float amplitude = 1.0f;
    float frequency = 0.0f;
    if (speed > 3.0f) {
        amplitude = 2.0f;
        frequency = 1.8f;
    } else if (speed > 1.0f) {
        frequency = 1.0f;
    }

    const float follow = ls::Clamp01(dt * 3.0f);
    localCameraRotationOffset = ls::Lerp(localCameraRotationOffset, ls::kVec3Zero, follow);
    if (!FPSCamera) return;

    ls::Transform& camera = FPSCamera->transform();
    const float time = ls::Time::GameTime();
    const ls::Vec3 bob(localCameraPositionTemp.x + std::sin(time * 5.0f * frequency) * 0.2f * amplitude,
                       localCameraPositionTemp.y + std::cos(time * 10.0f * frequency) * 0.3f * amplitude,
                       localCameraPositionTemp.z);
    camera.SetLocalPosition(ls::Lerp(camera.localPosition(), bob, follow));
    // The horizon stays level: the offset's roll (the bolt's jolt) never tilts the view.
    const ls::Vec3 offset(localCameraRotationOffset.x, localCameraRotationOffset.y, 0.0f);
    const ls::Quat rest = ls::Euler(ls::EulerAngles(localCameraRotationTemp) + offset);
    camera.SetLocalRotation(ls::Slerp(camera.localRotation(), rest, dt * 3.0f));
}

void FPSController::Move(ls::Vec3 dir) {
    direction = dir;
    const float length = ls::Magnitude(dir);
    // A zero input skips the division and stays zero, which stops the rig. A length of 0.5 becomes
    // 0.25, and a diagonal of 1.41 becomes 1.
    if (length > 0.0f) {
        const float eased = std::min(1.0f, length);
        dir = dir / length * (eased * eased);
    }
    // Leaving the pitch out keeps the move level and at full length when the player looks up or
    // down.
    const float yaw = Turned().eulerAngles().y;
    if (auto* m = Motor()) m->inputMoveDirection = ls::Rotate(ls::AngleAxis(yaw, ls::kVec3Up), dir);
}

void FPSController::Jump(bool jump) {
    if (auto* m = Motor()) m->inputJump = jump;
}

void FPSController::Boost(float boost) {
    if (auto* m = Motor()) m->boostMults = boost;
}

void FPSController::Aim(ls::Vec2 look) { mouseDirection = look; }
void FPSController::Holdbreath(float target) { breathHolderValtarget = target; }
void FPSController::Stun(float kick) { stunY = kick; }
void FPSController::CameraForceRotation(ls::Vec3 offset) { localCameraRotationOffset = offset; }

// True shows the view and false hides it, despite the method's name.
void FPSController::HideGun(bool show) {
    if (GunView) GunView->SetEnabled(show);
}

ls::Vec2 FPSController::TurnFor(ls::Vec2 look) const {
    return ls::Vec2(look.x * sensitivityX * sensitivityXMult, look.y * sensitivityY * sensitivityYMult);
}

ls::Vec2 FPSController::Heading() const {
    return ls::Vec2(rotationXtemp, rotationYtemp) + TurnFor(mouseDirection);
}

float FPSController::SmoothingKeptAfter(float seconds) const {
    // The smoothed angle keeps the fraction t of its distance to the heading each tuning frame, in real
    // time, so the view settles as fast at any frame rate and in slow motion.
    const float t = ls::Clamp01(Speed * ls::Time::FixedDeltaTime());
    return KeptAfter(t, seconds);
}

std::optional<ls::Vec2> FPSController::LookAnglesTo(ls::Vec3 point) const {
    if (!FPSCamera) return std::nullopt;
    // The look turns Turned() from its first rotation, in the frame of its parent.
    const ls::Transform& turned = Turned();
    const ls::Quat parent = turned.parent() ? turned.parent()->rotation() : ls::kQuatIdentity;
    const ls::Vec3 local =
        ls::Inverse(parent * originalRotation) * (point - FPSCamera->transform().position());
    return ls::Vec2(std::atan2(local.x, local.z) * ls::kRad2Deg,
                    std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)) * ls::kRad2Deg);
}

float FPSController::ClampAngle(float angle, float min, float max) {
    // Only one turn is taken off: 370 becomes 10, but 800 becomes 440 and is left to the clamp.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return ls::Clamp(angle, min, max);
}

// The missing motor is logged once, not every frame; a motor assigned later is still picked up, as
// the handle is read at each call.
CharacterMotor* FPSController::Motor() {
    if (!motor && !motorMissingReported_) {
        ls::Log("{}: FPSController has no motor", transform().Path());
        motorMissingReported_ = true;
    }
    return motor.Get();
}

ls::Transform& FPSController::Turned() { return FPSmain ? FPSmain->transform() : transform(); }
const ls::Transform& FPSController::Turned() const { return FPSmain ? FPSmain->transform() : transform(); }

}  // namespace game
