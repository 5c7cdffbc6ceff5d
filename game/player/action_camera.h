#pragma once
// The second camera of the gameplay scene that can take over the view while a bullet flies: it
// follows the bullet or watches the target, slows the game down and eases it back, and gives the view
// back when the shot is over. The preset chosen per shot decides what it does.

#include <cstdint>
#include <vector>

#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/math/types.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "game/player/physics_layers.h"

namespace game {

class ActionPreset;

class ActionCamera : public ls::Component {
  public:
    std::vector<ls::Handle<ActionPreset>> ActionPresets;
    float Raduis = 5.0f;
    /// Length of an action, seconds of real time.
    float TimeDuration = 2.0f;
    /// Length of a slow-motion request, seconds of real time.
    float SlowTimeDuration = 2.0f;
    int32_t PresetIndex = 0;
    bool RandomIndex = true;
    float TimeChangeSpeed = 10.0f;
    /// The physics step at start; the eased time scale scales it.
    static inline ls::AppStatic<float> initialFixedTimeStep{0.02f};
    float Length = 15.0f;
    float Damping = 10.0f;
    /// Layer that never blocks the camera.
    int32_t IgnoreCameraLayer = kCameraIgnoreLayer;
    float ColliderOffset = 1.0f;
    ls::Handle<ls::Light> SpotLight;
    ls::Vec3 CameraOffset = ls::kVec3Zero;
    ls::Vec3 LookAtOffset = ls::kVec3Zero;
    bool CollisionEnabled = true;
    /// Another component drives the time scale: the easing runs only for explicit requests.
    bool HaveAnotherTimeSytem = false;

    // Run-time state: set while playing, never authored, so not in the schema.
    /// Field of view the camera eases to, degrees.
    float FOVTarget = 0.0f;
    ls::Handle<ls::GameObject> ObjectLookAt;
    ls::Handle<ls::GameObject> ObjectFollowing;
    ls::Handle<ls::GameObject> ObjectLookAtRoot;
    ls::Vec3 PositionHit = ls::kVec3Zero;
    ls::Vec3 PositionLookAt = ls::kVec3Zero;
    bool InAction = false;
    bool Detected = false;
    bool HitTarget = false;
    float timeTemp = 0.0f;
    float slowtimeTemp = 0.0f;
    std::vector<bool> cameraEnabledTemp;
    std::vector<bool> audiolistenerEnabledTemp;
    float timeScaleTarget = 1.0f;
    bool cameraTemp = false;
    bool Follow = false;
    float LengthMult = 1.0f;
    float BaseDistance = 0.0f;
    float lengthCast = 0.0f;
    ls::Handle<ls::Camera> MainCamera;
    bool timeSetByASK = false;
    float fovTemp = 60.0f;
    /// The hit zone the bullet is heading for.
    ls::Handle<ls::GameObject> TargetShouldHit;
    ls::Vec3 PositionFirstDetect = ls::kVec3Zero;
    ls::Handle<ls::GameObject> CurrentBullet;
    ls::Quat initialRotationTmp = ls::kQuatIdentity;
    ls::Vec3 initialPositionTmp = ls::kVec3Zero;
    std::vector<ls::Handle<ls::Camera>> cams;
    ls::Vec3 cameraPosition = ls::kVec3Zero;
    ls::Vec3 lookAtPosition = ls::kVec3Zero;
    bool onWallCollision = false;
    float FOVspeed = 1.0f;

    void Describe(ls::Schema& s);
    /// Registers itself as WeaponRegistry.ActionCam and remembers its resting pose.
    void OnCreate();
    void OnStart();
    void OnUpdate();
    void OnFixedUpdate();
    void OnLateUpdate();

    /// The preset for the next shot, or nullptr without presets.
    ActionPreset* GetPresets();
    /// Starts an action: takes over the view with its camera and audio listener.
    void setTarget();
    /// Ends the action and gives the view back.
    void ClearTarget();
    void SetPosition(ls::Vec3 position, bool blend);
    void SetPositionDistance(ls::Vec3 position, bool blend);
    void SetLookAtPosition(ls::Vec3 position);
    void TimeSet(float scale);
    void TimeSetNow(float scale);
    /// Requests `scale` for `duration` seconds of real time.
    void Slowmotion(float scale, float duration);
    /// As Slowmotion, ignoring a request for the scale already targeted.
    void SlowmotionOnce(float scale, float duration);
    void SlowmotionNow(float scale, float duration);
    /// Time scale and its target back to 1.
    void ClearTime();
    void SetFOV(float target, bool blend, float speed);
    void ResetFOV();
    /// Starts an action of `duration` seconds of real time now.
    void ActionBullet(float duration);

  private:
    void CameraActive();
    void CameraRestore();
    void EaseTime();
    void MoveCamera();
    void WallTest();

    ls::Subscription ragdollPart_;
};

}  // namespace game
