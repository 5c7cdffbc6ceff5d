/*
 * Turns its object towards a stored target on every update, and offers named operations that set
 * the target and switch two optional objects on or off.
 */
#include "game/player/look_at.h"

#include "engine/core/schema.h"

namespace game {

void LookAt::Describe(ls::Schema& s) {
    // The schema spells "particalObject" and "EnableParticals" differently from the members; these
    // strings are the names used from outside, so correcting one would break whatever refers to
    // it.
    s.Field("particalObject", particleObject).Field("disableObject", disableObject);
    s.Operation("SetLookObject", &LookAt::SetLookObject)
        .Operation("EnableParticals", &LookAt::EnableParticles);
    s.Operation("DisableTrail", &LookAt::DisableTrail)
        .Operation("EnableMotionBlur", &LookAt::EnableMotionBlur);
}

void LookAt::OnUpdate() {
    if (lookObject) transform().LookAt(lookObject->transform().position());
}

void LookAt::SetLookObject(ls::GameObject* target) { lookObject = ls::Handle<ls::GameObject>(target); }

void LookAt::EnableParticles() {
    if (particleObject) particleObject->SetActive(true);
}

void LookAt::DisableTrail() {
    if (disableObject) disableObject->SetActive(false);
}

void LookAt::EnableMotionBlur() {}

}  // namespace game
