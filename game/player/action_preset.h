#pragma once
// What the action camera does for one shot. Bullets drive a preset at three moments: when the bullet is
// created (Shoot), when its look-ahead cast finds a hit zone that allows action (TargetDetected) and
// when it ends (OnBulletDestroy). The kinds are in action_presets.h.

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace game {

class ActionCamera;
class Bullet;
class BulletHitZone;

class ActionPreset : public ls::Component {
  public:
    /// Found in the scene when the action camera starts.
    ls::Handle<ActionCamera> ActionCam;
    /// Distance the camera keeps behind its set position while this preset runs.
    float BaseDistance = 0.0f;

    void Describe(ls::Schema& s);

    virtual void Shoot(ls::GameObject* bullet);
    virtual void FirstDetected(Bullet& bullet, BulletHitZone& zone, ls::Vec3 point);
    virtual void TargetDetected(Bullet& bullet, BulletHitZone& zone, ls::Vec3 point);
    virtual void TargetHit(Bullet& bullet, BulletHitZone& zone, ls::Vec3 point);
    virtual void OnBulletDestroy();

  protected:
    void DescribePreset(ls::Schema& s);
};

}  // namespace game
