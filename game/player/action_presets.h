#pragma once
// The action camera's five shot presets.

#include "game/player/action_preset.h"

namespace game {

/// Follows the bullet from close behind in deep slow motion once it nears a target.
class BulletFollowPreset : public ActionPreset {
  public:
    // Run-time state: set while playing, never authored, so not in the schema.
    bool detected = false;

    void Describe(ls::Schema& s);
    void Shoot(ls::GameObject* bullet) override;
    void TargetDetected(Bullet& bullet, BulletHitZone& zone, ls::Vec3 point) override;
};

/// Leaves the camera where it is and watches nothing in particular.
class FastHitPreset : public ActionPreset {
  public:
    float ZoomMulti = 1.0f;

    void Describe(ls::Schema& s);
    void Shoot(ls::GameObject* bullet) override;
};

/// As FastHitPreset, without a zoom.
class HitSlowPreset : public ActionPreset {
  public:
    void Describe(ls::Schema& s);
    void Shoot(ls::GameObject* bullet) override;
};

/// Jumps near the target at once and watches the hit point at a time scale of 0.02.
class SlowHitPreset : public ActionPreset {
  public:
    void Describe(ls::Schema& s);
    void Shoot(ls::GameObject* bullet) override;
    void TargetDetected(Bullet& bullet, BulletHitZone& zone, ls::Vec3 point) override;
};

/// Clears what the camera watches and zooms out.
class SlowmotionPreset : public ActionPreset {
  public:
    float ZoomMulti = 1.0f;

    void Describe(ls::Schema& s);
    void Shoot(ls::GameObject* bullet) override;
};

}  // namespace game
