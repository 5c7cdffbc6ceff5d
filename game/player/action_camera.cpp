/*
 * Takes the view from the scene's other cameras for a timed action and hands it back afterwards.
 * ActionBullet stamps the start time and calls setTarget, which records and disables the cameras
 * before enabling its own; OnUpdate calls ClearTarget when the time is up. Setters only store
 * goals such as cameraPosition, FOVTarget and timeScaleTarget, and the update methods ease towards
 * them. Movement runs in the physics step, where MoveCamera uses the wall result and length left
 * by the previous step's WallTest. Durations are measured in real time, so slow motion does not
 * stretch them.
 */
#include "game/player/action_camera.h"

#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "engine/math/vector.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "game/combat/damage_manager.h"
#include "game/player/action_preset.h"
#include "game/player/bullet_hit_zone.h"
#include "game/player/weapon_registry.h"
#include "game/session/level_session.h"

namespace game {

namespace {

// Easing rate of the time scale, the camera's position and its field of view, per second of real time.
constexpr float kEaseRate = 30.0f;

// Every camera of the scene on an active object, enabled or not, in creation order.
void FindCameras(std::vector<ls::Handle<ls::Camera>>& out) {
    out.clear();
    for (ls::Camera* camera : ls::Application::Current().FindObjectsOfType<ls::Camera>(true))
        out.emplace_back(camera);
}

void SetListener(ls::GameObject& object, bool enabled) {
    if (auto* listener = object.GetComponent<ls::AudioListener>()) listener->SetEnabled(enabled);
}

bool ListenerEnabled(ls::GameObject& object) {
    auto* listener = object.GetComponent<ls::AudioListener>();
    return listener && listener->enabled();
}

// The physics step shrinks with the time scale, which keeps the number of steps per real second
// constant. With a starting step of 0.02, scale 0.1 gives 0.002, still 50 steps per real second.
void ApplyTimeScale(float scale) {
    ls::Time::SetTimeScale(scale);
    ls::Time::SetFixedDeltaTime(*ActionCamera::initialFixedTimeStep * scale);
}

// The physics step in seconds of real time.
float UnscaledStep() {
    // Undoes the scaling in ApplyTimeScale: 0.002 / 0.1 is 0.02 again. A scale of 0 cannot be
    // divided by, so the starting step stands in.
    const float scale = ls::Time::TimeScale();
    return scale > 0.0f ? ls::Time::FixedDeltaTime() / scale : *ActionCamera::initialFixedTimeStep;
}

}  // namespace

void ActionCamera::Describe(ls::Schema& s) {
    s.Required("ActionPresets", ActionPresets).Field("TimeDuration", TimeDuration);
    s.Field("SlowTimeDuration", SlowTimeDuration)
        .Field("PresetIndex", PresetIndex)
        .Field("RandomIndex", RandomIndex);
    s.Field("Length", Length)
        .Field("IgnoreCameraLayer", IgnoreCameraLayer)
        .Field("ColliderOffset", ColliderOffset);
    s.Field("SpotLight", SpotLight).Field("CameraOffset", CameraOffset).Field("LookAtOffset", LookAtOffset);
    s.Field("CollisionEnabled", CollisionEnabled).Field("HaveAnotherTimeSytem", HaveAnotherTimeSytem);
    s.Operation("setTarget", &ActionCamera::setTarget).Operation("ClearTarget", &ActionCamera::ClearTarget);
    s.Operation("ClearTime", &ActionCamera::ClearTime).Operation("ResetFOV", &ActionCamera::ResetFOV);
    s.Operation("TimeSet", &ActionCamera::TimeSet).Operation("TimeSetNow", &ActionCamera::TimeSetNow);
    s.Operation("ActionBullet", &ActionCamera::ActionBullet);
}

void ActionCamera::OnCreate() {
    WeaponRegistry::ActionCam = ls::Handle<ActionCamera>(this);
    // The registered camera watches the ragdoll's part where the bullet struck.
    ragdollPart_ = DamageManager::onHitPartRagdolled->Subscribe([this](ls::GameObject* part) {
        if (WeaponRegistry::ActionCam->Get() == this) ObjectLookAt = ls::Handle<ls::GameObject>(part);
    });
    initialPositionTmp = transform().position();
    initialRotationTmp = transform().rotation();
}

void ActionCamera::OnStart() {
    for (auto& preset : ActionPresets)
        if (preset) preset->ActionCam = ls::Handle<ActionCamera>(this);
    MainCamera = ls::Handle<ls::Camera>(GetComponent<ls::Camera>());
    // fovTemp is the resting field of view that ResetFOV and ClearTarget go back to.
    if (MainCamera) fovTemp = FOVTarget = MainCamera->fieldOfView;
    initialFixedTimeStep = ls::Time::FixedDeltaTime();
    cameraPosition = transform().position();
}

ActionPreset* ActionCamera::GetPresets() {
    if (ActionPresets.empty()) return nullptr;
    const int count = static_cast<int>(ActionPresets.size());
    // PresetIndex counts only with RandomIndex off and within range; with three presets, an index
    // of 5 falls back to a random draw.
    const int index =
        !RandomIndex && PresetIndex >= 0 && PresetIndex < count ? PresetIndex : ls::Rng().Range(0, count);
    return ActionPresets[static_cast<std::size_t>(index)].Get();
}

void ActionCamera::setTarget() {
    InAction = true;
    // This must come before the two enabling calls below, since it switches off the cameras and
    // listeners it finds, this object's own among them.
    CameraActive();
    if (MainCamera) MainCamera->SetEnabled(true);
    SetListener(gameObject(), true);
}

// Resets the action's state and view but leaves the time scale alone; that recovers through
// EaseTime, or a caller sets it. The offsets return to zero, not to their authored values.
void ActionCamera::ClearTarget() {
    Follow = InAction = Detected = HitTarget = false;
    lengthCast = 0.0f;
    ObjectFollowing = ObjectLookAtRoot = ObjectLookAt = nullptr;
    LengthMult = 1.0f;
    FOVspeed = 1.0f;
    LookAtOffset = CameraOffset = ls::kVec3Zero;
    FOVTarget = fovTemp;
    CameraRestore();
}

void ActionCamera::CameraActive() {
    // A second call during an action would record the already disabled cameras and so lose the
    // states to restore.
    if (cameraTemp) return;
    FindCameras(cams);
    cameraEnabledTemp.assign(cams.size(), false);
    audiolistenerEnabledTemp.assign(cams.size(), false);
    for (std::size_t i = 0; i < cams.size(); ++i) {
        ls::Camera& camera = *cams[i];
        if (camera.gameObject().layer() == ls::kUiLayer) continue;
        cameraEnabledTemp[i] = camera.enabled();
        audiolistenerEnabledTemp[i] = ListenerEnabled(camera.gameObject());
        camera.SetEnabled(false);
        SetListener(camera.gameObject(), false);
    }
    cameraTemp = true;
}

void ActionCamera::CameraRestore() {
    if (cameraTemp) {
        cameraTemp = false;
        const std::size_t remembered = cams.size();
        FindCameras(cams);
        // The saved flags are matched to cameras by position in the list, so they are applied only
        // if the number of cameras is unchanged.
        if (cams.size() == remembered)
            for (std::size_t i = 0; i < cams.size(); ++i) {
                ls::Camera& camera = *cams[i];
                if (camera.gameObject().layer() == ls::kUiLayer) continue;
                camera.SetEnabled(cameraEnabledTemp[i]);
                SetListener(camera.gameObject(), audiolistenerEnabledTemp[i]);
            }
    }
    // Runs even if the view was never taken, so ClearTarget puts the camera back in its resting
    // pose in either case.
    transform().SetPositionAndRotation(initialPositionTmp, initialRotationTmp);
}

void ActionCamera::SetPosition(ls::Vec3 position, bool blend) {
    // This is the goal MoveCamera eases towards; without blending the transform jumps there at
    // once too.
    cameraPosition = position;
    if (!blend) transform().SetPosition(position);
}

void ActionCamera::SetPositionDistance(ls::Vec3 position, bool blend) {
    // Backs away from the point along the view direction. With forward (0, 0, 1), no offset and
    // lengthCast 15, the origin gives (0, 0, -15). CameraOffset is multiplied by the length here,
    // while MoveCamera adds it unscaled.
    cameraPosition = position + (CameraOffset - transform().forward()) * lengthCast;
    if (!blend) transform().SetPosition(cameraPosition);
}

void ActionCamera::SetLookAtPosition(ls::Vec3 position) {
    lookAtPosition = position;
    // A watched object would overwrite the fixed point in the next MoveCamera.
    ObjectLookAt = nullptr;
}

void ActionCamera::TimeSet(float scale) {
    timeScaleTarget = scale;
    // Lets EaseTime run even when HaveAnotherTimeSytem is set.
    timeSetByASK = true;
}

void ActionCamera::TimeSetNow(float scale) {
    TimeSet(scale);
    ApplyTimeScale(scale);
}

void ActionCamera::Slowmotion(float scale, float duration) {
    TimeSet(scale);
    SlowTimeDuration = duration;
    slowtimeTemp = ls::Time::RealTime();
}

void ActionCamera::SlowmotionOnce(float scale, float duration) {
    // Compares with the target, not the current scale, so repeating a request while it is easing
    // in does not restart its time window.
    if (scale == timeScaleTarget) return;
    Slowmotion(scale, duration);
}

void ActionCamera::SlowmotionNow(float scale, float duration) {
    Slowmotion(scale, duration);
    ApplyTimeScale(scale);
}

void ActionCamera::ClearTime() {
    timeScaleTarget = 1.0f;
    ApplyTimeScale(1.0f);
}

void ActionCamera::SetFOV(float target, bool blend, float speed) {
    FOVspeed = speed;
    FOVTarget = target;
    if (!blend && MainCamera) MainCamera->fieldOfView = target;
}

void ActionCamera::ResetFOV() {
    FOVTarget = fovTemp;
    FOVspeed = 1.0f;
}

void ActionCamera::ActionBullet(float duration) {
    TimeDuration = duration;
    // The deadline in OnUpdate is this stamp plus TimeDuration, so a new bullet during an action
    // starts the full duration again.
    timeTemp = ls::Time::RealTime();
    CollisionEnabled = true;
    setTarget();
}

void ActionCamera::OnUpdate() {
    EaseTime();
    // The action ends when its time is up; a preset that clears InAction keeps what it has set up.
    if (InAction && ls::Time::RealTime() >= timeTemp + TimeDuration) ClearTarget();
    // Repeated each frame of the action, so a camera that other code enables meanwhile does not
    // take the view back. UI cameras are left alone.
    if (cameraTemp) {
        for (auto& camera : cams)
            if (camera && camera.Get() != MainCamera.Get() && camera->gameObject().layer() != ls::kUiLayer)
                camera->SetEnabled(false);
    } else if (MainCamera && SpotLight) {
        SpotLight->SetEnabled(MainCamera->enabled());
    }
}

void ActionCamera::EaseTime() {
    if (!*LevelSession::isGameRunning || (!timeSetByASK && HaveAnotherTimeSytem)) return;
    const float scale = ls::Time::TimeScale();
    // Moves a fraction of the remaining way: after a 0.01 s frame the fraction is 0.3, so scale 1
    // with target 0.1 becomes 0.73. From 1/30 s upwards the clamp makes it land on the target
    // without overshooting.
    ApplyTimeScale(scale +
                   (timeScaleTarget - scale) * ls::Clamp01(ls::Time::UnscaledDeltaTime() * kEaseRate));
    // After the window the target returns to 1 and the request flag drops, which under
    // HaveAnotherTimeSytem stops the easing until the next request.
    if (ls::Time::RealTime() >= slowtimeTemp + SlowTimeDuration) {
        timeScaleTarget = 1.0f;
        timeSetByASK = false;
    }
}

void ActionCamera::OnFixedUpdate() {
    // The camera moves only while it has the view: given back, it rests where it was sent home.
    if (cameraTemp) MoveCamera();
    // Restores the full length before the test, so a wall shortens it only for as long as the ray
    // keeps hitting it.
    lengthCast = Length * LengthMult;
    WallTest();
}

void ActionCamera::MoveCamera() {
    ls::Transform& t = transform();
    if (ObjectLookAt) lookAtPosition = ObjectLookAt->transform().position();
    const float step = UnscaledStep();
    // Against a wall the camera is placed directly at the shortened distance, because easing would
    // leave it behind the wall for several steps. In the open it covers a clamped share of the
    // way, 0.6 for a real step of 0.02 s.
    if (onWallCollision) {
        cameraPosition = lookAtPosition - t.forward() * lengthCast;
        t.SetPosition(cameraPosition);
    } else {
        const ls::Vec3 goal = cameraPosition - t.forward() * BaseDistance;
        t.SetPosition(ls::Lerp(t.position(), goal, ls::Clamp01(step * kEaseRate)));
    }
    if (MainCamera)
        MainCamera->fieldOfView = ls::Lerp(MainCamera->fieldOfView, FOVTarget, step * kEaseRate * FOVspeed);
    const ls::Vec3 watched = lookAtPosition + LookAtOffset;
    // With the camera exactly on the watched point there is no direction to look in, so the
    // rotation stays.
    if (ls::SqrMagnitude(watched - t.position()) > 0.0f) t.LookAt(watched);
    // Uses the forward direction after the turn above and sets the goal for the next step.
    if (Follow) cameraPosition = lookAtPosition - t.forward() * lengthCast + CameraOffset;
}

void ActionCamera::WallTest() {
    onWallCollision = false;
    if (!InAction) return;
    const ls::Vec3 from = lookAtPosition + LookAtOffset;
    const ls::Vec3 towardsCamera = transform().position() - from;
    ls::RaycastHit hit;
    const auto mask = ls::kDefaultRaycastLayers.Without(IgnoreCameraLayer);
    // Casts from the watched point outwards, so the hit distance is the free length on the
    // camera's side. With the camera 15 away and ColliderOffset 1 the ray reaches 16; a wall at 6
    // sets lengthCast to 6. Hit zones and the camera's own object do not count as walls.
    if (ls::Physics::Raycast(from, towardsCamera, hit, ls::Magnitude(towardsCamera) + ColliderOffset, mask)) {
        ls::GameObject& wall = hit.collider->gameObject();
        if (&wall != &gameObject() && !wall.GetComponent<BulletHitZone>()) {
            lengthCast = hit.distance;
            onWallCollision = true;
        }
    }
    if (!CollisionEnabled) onWallCollision = false;
}

void ActionCamera::OnLateUpdate() {
    if (*LevelSession::isGameRunning) return;
    if (!TargetShouldHit || !CurrentBullet || HitTarget || !InAction) return;
    const ls::Vec3 bullet = CurrentBullet->transform().position();
    const ls::Vec3 target = TargetShouldHit->transform().position();
    // Positive once the bullet has passed the target. With first detection at x = 0 and the target
    // at 10, a bullet at 8 gives opposite directions and -1, while a bullet at 12 gives 1 and ends
    // the action.
    if (ls::Dot(ls::Normalized(target - bullet), ls::Normalized(PositionFirstDetect - target)) > 0.0f) {
        ClearTarget();
        timeScaleTarget = 1.0f;
        // Set directly because EaseTime returns early while the game is not running.
        ApplyTimeScale(1.0f);
    }
}

}  // namespace game
