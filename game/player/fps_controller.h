#pragma once
// The player's rifle rig seen from the eyes: turns the look input into the rig's orientation, adds the
// slow sway of the aim that only holding the breath removes, the upward kick of each shot and its
// recovery, and the camera's bob while the player moves. It also hands the move and jump input to the
// rig's motor and shows or hides the gun view for the rifle.

#include <optional>

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/render/camera.h"
#include "game/player/character_motor.h"

namespace game {

class FPSController : public ls::Component {
  public:
    /// The rig's motor; the one on the rig when not authored.
    ls::Handle<CharacterMotor> motor;
    /// The view camera; the first camera on the rig or below it when not authored.
    ls::Handle<ls::Camera> FPSCamera;
    /// What the look turns; the rig itself when not set. Moved beside the rig when the rig wakes.
    ls::Handle<ls::GameObject> FPSmain;
    /// The camera that draws the rifle model.
    ls::Handle<ls::Camera> GunView;
    /// Look speeds, before the rifle's multipliers.
    float sensitivityX = 15.0f;
    float sensitivityY = 15.0f;
    /// Yaw limits, degrees.
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    /// Pitch limits, degrees.
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    /// Smoothing rate of the look.
    float Speed = 30.0f;
    /// Sway amplitude.
    float noiseX = 0.1f;
    float noiseY = 0.1f;
    /// The aim sways.
    bool Noise = false;

    // Run-time state: set while playing, never authored, so not in the schema.
    /// This frame's look input (x horizontal, y vertical).
    ls::Vec2 mouseDirection{0.0f, 0.0f};
    /// Look multipliers the rifle writes every frame (zoomed or not).
    float sensitivityXMult = 1.0f;
    float sensitivityYMult = 1.0f;
    /// Smoothed yaw and pitch, degrees.
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    /// Yaw and pitch the look is heading for, degrees.
    float rotationXtemp = 0.0f;
    float rotationYtemp = 0.0f;
    /// The rig's local rotation on its first frame.
    ls::Quat originalRotation = ls::kQuatIdentity;
    /// Current sway offset.
    float noisedeltaX = 0.0f;
    float noisedeltaY = 0.0f;
    /// Current shot kick, degrees; the view's pitch rises into it over a few frames.
    float stunY = 0.0f;
    /// 1 breathing, 0 holding the breath.
    float breathHolderValtarget = 1.0f;
    /// How much of the sway reaches the look.
    float breathHolderVal = 1.0f;
    /// The last move input.
    ls::Vec3 direction = ls::kVec3Zero;
    /// Change of the camera's Euler angles over the last frame, degrees (the rifle sways by it).
    ls::Vec3 rotationDif = ls::kVec3Zero;
    ls::Vec3 positionDif = ls::kVec3Zero;
    /// The camera's Euler angles at the end of the last frame, degrees.
    ls::Vec3 lastRotation = ls::kVec3Zero;
    /// The camera's rest pose, taken on the first frame.
    ls::Vec3 localCameraPositionTemp = ls::kVec3Zero;
    ls::Quat localCameraRotationTemp = ls::kQuatIdentity;
    /// Extra camera turn set by the rifle's bolt, degrees; it fades to zero.
    ls::Vec3 localCameraRotationOffset = ls::kVec3Zero;

    void Describe(ls::Schema& s);
    void OnCreate();
    void OnEnable();
    void OnStart();
    void OnUpdate();
    void OnFixedUpdate();

    /// Move command: inputs longer than 1 count as 1 and shorter ones are eased (length squared); the
    /// motor gets it turned by the look's yaw only.
    void Move(ls::Vec3 dir);
    void Jump(bool jump);
    /// The run multiplier; it fades back to 1 at the rate of the frame time.
    void Boost(float boost);
    void Aim(ls::Vec2 look);
    /// Breath target: 1 breathing, 0 holding.
    void Holdbreath(float target);
    /// A shot's kick, degrees up.
    void Stun(float kick);
    void CameraForceRotation(ls::Vec3 offset);
    /// Shows or hides the gun view (nothing without one).
    void HideGun(bool show);

    // The look's maths, for whatever turns the look from outside (a scenario's aim).
    /// The yaw and pitch, degrees, that a look input turns the heading by.
    ls::Vec2 TurnFor(ls::Vec2 look) const;
    /// The yaw and pitch, degrees, the look is heading for once the look input it holds is taken.
    ls::Vec2 Heading() const;
    /// The share of its distance to the heading the smoothed look keeps over `seconds` of real time.
    float SmoothingKeptAfter(float seconds) const;
    /// The yaw and pitch, degrees, in the look's own terms (those of rotationX and rotationY), that
    /// look from the view camera at `point`; none without a view camera.
    std::optional<ls::Vec2> LookAnglesTo(ls::Vec3 point) const;

    /// Wraps an angle below -360 or above 360 by one turn, then clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);

  private:
    CharacterMotor* Motor();
    ls::Transform& Turned();
    const ls::Transform& Turned() const;
    void UpdateSway();
    void UpdateLook();

    bool motorMissingReported_ = false;
    // The kick as the view shows it: it rises to stunY over a few frames instead of jumping.
    float kickShown_ = 0.0f;
};

}  // namespace game
