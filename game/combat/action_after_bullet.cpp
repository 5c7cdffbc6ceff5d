/*
 * Runs one configured reaction when a chosen combat trigger fires. Creation finds the path mover
 * and animator on the same object and puts the mover in its waiting or running state, start
 * subscribes PerformAction to the trigger, and disabling drops the subscription.
 */
#include "game/combat/action_after_bullet.h"

#include "engine/core/schema.h"

namespace game {

void ActionAfterBullet::Describe(ls::Schema& s) {
    s.Field("performActionOn", performActionOn).Field("actionType", actionType).Field("pathMover", pathMover);
    s.Field("animator", animator).Field("increaseInSpeed", increaseInSpeed).Field("triggerName", triggerName);
    s.Operation("PerformAction", &ActionAfterBullet::PerformAction);
}

void ActionAfterBullet::OnCreate() {
    // The mover found on this object replaces any handle set through the schema.
    pathMover = ls::Handle<ls::PathMover>(GetComponent<ls::PathMover>());
    if (ls::PathMover* mover = pathMover.Get()) {
        // A starter waits with its mover switched off; a pacer's mover runs from the start.
        if (actionType == ActionType::StartRunning)
            mover->SetEnabled(false);
        else if (actionType == ActionType::IncreaseMovingSpeed)
            mover->SetEnabled(true);
    }
    animator = ls::Handle<ls::Animator>(GetComponent<ls::Animator>());
}

void ActionAfterBullet::OnStart() {
    trigger_ = SubscribeToTrigger(performActionOn, [this] { PerformAction(); });
}

// The handler captures this, so dropping the subscription keeps a later trigger from calling into
// a disabled component.
void ActionAfterBullet::OnDisable() { trigger_.Reset(); }

void ActionAfterBullet::PerformAction() {
    switch (actionType) {
        case ActionType::AnimatorTrigger:
            if (animator) animator->SetTrigger(triggerName);
            break;
        case ActionType::StartRunning:
            if (pathMover) pathMover->SetEnabled(true);
            break;
        case ActionType::IncreaseMovingSpeed:
            if (pathMover) pathMover->ChangeSpeed(increaseInSpeed);
            break;
    }
}

}  // namespace game
