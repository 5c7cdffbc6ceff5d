/*
 * Sets the camera up differently for each kind of shot, at firing time and, for two of the kinds,
 * again when a target is detected. Every override ends in the ActionPreset version, which adds the
 * base distance, the current bullet and the detected target. That call stands outside the camera
 * checks, so the shared part is reached even when the specific setup is skipped.
 */
#include "game/player/action_presets.h"

#include "engine/core/time.h"
#include "game/player/action_camera.h"
#include "game/player/bullet.h"

namespace game {

namespace {

constexpr float kShootFov = 20.0f;
constexpr float kActionFov = 10.0f;
constexpr float kActionFovSpeed = 0.1f;
constexpr float kActionSeconds = 10.0f;

void StartAction(ActionCamera& cam) {
    cam.TimeDuration = kActionSeconds;
    // The start is stamped in real time, because both callers also ask for slow motion and game
    // time would stretch with it.
    cam.timeTemp = ls::Time::RealTime();
    cam.CollisionEnabled = true;
    cam.setTarget();
}

}  // namespace

void BulletFollowPreset::Describe(ls::Schema& s) { DescribePreset(s); }

void BulletFollowPreset::Shoot(ls::GameObject* bullet) {
    // A null bullet skips this setup, since its position is needed, but the base call below still
    // runs.
    if (ActionCamera* cam = ActionCam.Get(); cam && bullet) {
        detected = false;
        cam->FOVTarget = kShootFov;
        cam->InAction = false;
        cam->ObjectLookAt = ls::Handle<ls::GameObject>(bullet);
        cam->SetPosition(bullet->transform().position(), false);
    }
    ActionPreset::Shoot(bullet);
}

void BulletFollowPreset::TargetDetected(Bullet& bullet, BulletHitZone& zone, ls::Vec3 point) {
    // Once a target has been hit, a further detection leaves the running shot's view alone.
    if (ActionCamera* cam = ActionCam.Get(); cam && !cam->HitTarget) {
        const ls::Transform& b = bullet.transform();
        cam->Follow = true;
        StartAction(*cam);
        cam->Slowmotion(0.015f, kActionSeconds);
        cam->LengthMult = 0.1f;
        cam->FOVspeed = kActionFovSpeed;
        cam->FOVTarget = kActionFov;
        // With the bullet at the origin, right (1, 0, 0) and forward (0, 0, 1), the position is
        // (1, 0, -1) and the offset below (0.2, 0, -1). Detected still holds its earlier value
        // here, as the base call sets it only afterwards.
        cam->SetPosition(b.position() + b.right() - b.forward(), cam->Detected);
        cam->CameraOffset = b.right() * 0.2f - b.forward();
    }
    ActionPreset::TargetDetected(bullet, zone, point);
}

void FastHitPreset::Describe(ls::Schema& s) {
    DescribePreset(s);
    s.Field("ZoomMulti", ZoomMulti);
}

void FastHitPreset::Shoot(ls::GameObject* bullet) {
    if (ActionCamera* cam = ActionCam.Get()) cam->ObjectLookAt = nullptr;
    ActionPreset::Shoot(bullet);
}

void HitSlowPreset::Describe(ls::Schema& s) { DescribePreset(s); }

void HitSlowPreset::Shoot(ls::GameObject* bullet) {
    if (ActionCamera* cam = ActionCam.Get()) cam->ObjectLookAt = nullptr;
    ActionPreset::Shoot(bullet);
}

void SlowHitPreset::Describe(ls::Schema& s) { DescribePreset(s); }

void SlowHitPreset::Shoot(ls::GameObject* bullet) {
    if (ActionCamera* cam = ActionCam.Get(); cam && bullet) {
        cam->ObjectLookAt = nullptr;
        cam->FOVTarget = kShootFov;
        cam->SetPosition(bullet->transform().position(), false);
    }
    ActionPreset::Shoot(bullet);
}

void SlowHitPreset::TargetDetected(Bullet& bullet, BulletHitZone& zone, ls::Vec3 point) {
    if (ActionCamera* cam = ActionCam.Get()) {
        // The view is tied to the fixed hit point, not to the bullet, so Follow goes off as well.
        cam->lookAtPosition = point;
        cam->Follow = false;
        cam->SlowmotionNow(0.02f, 3.0f);
        cam->SetPositionDistance(point, false);
        StartAction(*cam);
        cam->FOVspeed = kActionFovSpeed;
        cam->FOVTarget = kActionFov;
    }
    ActionPreset::TargetDetected(bullet, zone, point);
}

void SlowmotionPreset::Describe(ls::Schema& s) {
    DescribePreset(s);
    s.Field("ZoomMulti", ZoomMulti);
}

void SlowmotionPreset::Shoot(ls::GameObject* bullet) {
    if (ActionCamera* cam = ActionCam.Get()) {
        cam->ObjectFollowing = cam->ObjectLookAt = nullptr;
        // Flags left by an earlier shot's action would otherwise carry over into this one.
        cam->InAction = cam->Follow = false;
        cam->FOVTarget = kShootFov;
    }
    ActionPreset::Shoot(bullet);
}

}  // namespace game
