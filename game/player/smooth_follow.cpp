/*
 * Turns its object to the target in each late update, and on activation starts the countdown to
 * its own removal, which runs with or without a target.
 */
#include "game/player/smooth_follow.h"

#include "engine/core/application.h"
#include "engine/core/schema.h"

namespace game {

void SmoothFollow::Describe(ls::Schema& s) {
    s.Field("target", target).Field("distance", distance).Field("height", height);
    s.Field("rotationDamping", rotationDamping).Field("heightDamping", heightDamping);
}

void SmoothFollow::OnEnable() { ls::Destroy(&gameObject(), lifetime); }

void SmoothFollow::OnLateUpdate() {
    if (target) transform().LookAt(target->transform().position());
}

}  // namespace game
