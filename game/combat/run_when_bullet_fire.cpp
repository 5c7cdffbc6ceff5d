/*
 * Carries out a runner's whole reaction in SetMovingSpeed, which both the subscribed trigger and
 * the operation of that name reach. Sign, path, animation and listeners are handled in turn, and a
 * missing caution, path or animator skips only its own step.
 */
#include "game/combat/run_when_bullet_fire.h"

#include "engine/core/log.h"
#include "engine/core/schema.h"
#include "game/stories/story.h"

namespace game {

void RunWhenBulletFire::Describe(ls::Schema& s) {
    s.Field("performActionOn", performActionOn).Field("spline", spline).Field("animator", animator);
    s.Field("speedAfterBullet", speedAfterBullet).Field("isCustomAnimator", isCustomAnimator);
    s.Field("customTriggerName", customTriggerName).Field("isStopped", isStopped).Field("caution", caution);
    s.Field("showCaution", showCaution)
        .Field("whenBulletFireEvent", whenBulletFireEvent)
        .Field("canResume", canResume);
    s.Operation("SetMovingSpeed", &RunWhenBulletFire::SetMovingSpeed);
}

void RunWhenBulletFire::OnStart() {
    trigger_ = SubscribeToTrigger(performActionOn, [this] { SetMovingSpeed(); });
}

void RunWhenBulletFire::OnDisable() { trigger_.Reset(); }

void RunWhenBulletFire::SetMovingSpeed() {
    if (showCaution) {
        if (caution)
            caution->SetActive(true);
        else
            ls::Log("{}: caution is not set", gameObject().name());
    }
    ls::PathMover* mover = spline.Get();
    if (isStopped) {
        // Cleared so that a later trigger doesn't start the path again; it only sets the speed and
        // repeats the steps below.
        isStopped = false;
        if (mover) {
            mover->StartMove();
            mover->Resume();
        }
    }
    if (mover) {
        mover->ChangeSpeed(speedAfterBullet);
        // Unlike the start above, this can resume the path at every trigger, but only while
        // Story::LevelOf(1) is 0.
        if (Story::LevelOf(1) == 0 && canResume) mover->Resume();
    }
    if (isCustomAnimator && animator) animator->SetTrigger(customTriggerName);
    // Called last, so listeners find the runner already at his new speed.
    whenBulletFireEvent.Invoke();
}

}  // namespace game
