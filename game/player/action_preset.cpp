/*
 * Passes a shot's progress on to the action camera. The hooks that do any work resolve ActionCam
 * first and return when it is empty. Derived presets prepare their own shot and then call these
 * versions, so the values written here land last.
 */
#include "game/player/action_preset.h"

#include "engine/paths/path_mover.h"
#include "game/player/action_camera.h"
#include "game/player/bullet.h"
#include "game/player/hit_zones.h"

namespace game {

void ActionPreset::Describe(ls::Schema& s) { DescribePreset(s); }

void ActionPreset::DescribePreset(ls::Schema& s) {
    s.Field("ActionCam", ActionCam).Field("BaseDistance", BaseDistance);
}

void ActionPreset::Shoot(ls::GameObject* bullet) {
    ActionCamera* cam = ActionCam.Get();
    if (!cam) return;
    cam->BaseDistance = BaseDistance;
    cam->CurrentBullet = ls::Handle<ls::GameObject>(bullet);
}

void ActionPreset::FirstDetected(Bullet&, BulletHitZone&, ls::Vec3) {}

void ActionPreset::TargetDetected(Bullet& bullet, BulletHitZone& zone, ls::Vec3) {
    ActionCamera* cam = ActionCam.Get();
    if (!cam) return;
    // Only a DamageZone leads to a damage manager. Stopping the mover there halts the target's
    // path while the bullet is still on its way.
    if (auto* damaging = dynamic_cast<DamageZone*>(&zone); damaging && damaging->damageManager)
        if (auto* mover = damaging->damageManager->GetComponent<ls::PathMover>()) mover->Stop();
    cam->BaseDistance = BaseDistance;
    cam->Detected = true;
    cam->ObjectLookAtRoot = zone.RootObject;
    cam->TargetShouldHit = ls::Handle<ls::GameObject>(&zone.gameObject());
    cam->PositionFirstDetect = bullet.transform().position();
}

void ActionPreset::TargetHit(Bullet&, BulletHitZone&, ls::Vec3) {}

void ActionPreset::OnBulletDestroy() {
    ActionCamera* cam = ActionCam.Get();
    if (!cam) return;
    cam->BaseDistance = BaseDistance;
    // After a hit the camera keeps its target; otherwise it is cleared.
    if (!cam->HitTarget) cam->ClearTarget();
    cam->TimeSet(1.0f);
}

}  // namespace game
