/*
 * Turns its own object towards a target in every late update, optionally without tilting. Both
 * OnEnable and OnStart store the object's own handle, which the update needs before it can act.
 */
#include "game/player/look_at_rotation_locked.h"

#include "engine/core/schema.h"

namespace game {

void LookAtRotationLocked::Describe(ls::Schema& s) {
    s.Required("lookAtTarget", lookAtTarget).Field("isLockRotation", isLockRotation);
}

void LookAtRotationLocked::OnEnable() { _transf = ls::Handle<ls::GameObject>(&gameObject()); }

void LookAtRotationLocked::OnStart() { _transf = ls::Handle<ls::GameObject>(&gameObject()); }

void LookAtRotationLocked::OnLateUpdate() {
    if (!lookAtTarget || !_transf) return;
    ls::Transform& own = _transf->transform();
    ls::Vec3 point = lookAtTarget->transform().position();
    // Levelling the point keeps the object from tilting: at height 2 with a target at height 5, it
    // faces a point at height 2.
    if (isLockRotation) point.y = own.position().y;
    own.LookAt(point);
}

}  // namespace game
