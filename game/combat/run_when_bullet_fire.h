#pragma once
// A runner that reacts to the player's shot (or to an enemy's death): he speeds up, shows a caution
// sign, sets off if he was waiting, plays his own animation and calls the scene's listeners. He
// reacts at every trigger, not only the first.

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/event_list.h"
#include "engine/paths/path_mover.h"
#include "game/combat/perform_action_on.h"

namespace game {

class RunWhenBulletFire : public ls::Component {
  public:
    PerformActionOn performActionOn = PerformActionOn::WhenBulletFires;
    ls::Handle<ls::PathMover> spline;
    ls::Handle<ls::Animator> animator;
    float speedAfterBullet = 5;
    bool isCustomAnimator = false;
    std::string customTriggerName = "Run";
    /// The runner waits for the trigger to set off along his path.
    bool isStopped = false;
    ls::Handle<ls::GameObject> caution;
    bool showCaution = false;
    ls::EventList whenBulletFireEvent;
    bool canResume = false;

    void Describe(ls::Schema& s);
    void OnStart();
    void OnDisable();
    /// The trigger's handler.
    void SetMovingSpeed();

  private:
    ls::Subscription trigger_;
};

}  // namespace game
