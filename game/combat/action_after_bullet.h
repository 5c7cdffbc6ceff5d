#pragma once
// A character that reacts to the player's shot (or to an enemy's death) with one action: an
// animation trigger, setting off along its path (it waits until then), or a faster pace.

#include <cstdint>
#include <span>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/paths/path_mover.h"
#include "game/combat/perform_action_on.h"

namespace game {

class ActionAfterBullet : public ls::Component {
  public:
    enum class ActionType : int32_t { AnimatorTrigger = 0, StartRunning = 1, IncreaseMovingSpeed = 2 };

    PerformActionOn performActionOn = PerformActionOn::WhenBulletFires;
    ActionType actionType = ActionType::AnimatorTrigger;
    ls::Handle<ls::PathMover> pathMover;
    ls::Handle<ls::Animator> animator;
    float increaseInSpeed = 2.8f;
    std::string triggerName = "Action";

    void Describe(ls::Schema& s);
    void OnCreate();
    void OnStart();
    void OnDisable();
    /// The trigger's handler.
    void PerformAction();

  private:
    ls::Subscription trigger_;
};

inline std::span<const ls::EnumName<ActionAfterBullet::ActionType>> EnumNames(ActionAfterBullet::ActionType) {
    using A = ActionAfterBullet::ActionType;
    static constexpr ls::EnumName<A> names[] = {{"AnimatorTrigger", A::AnimatorTrigger},
                                                {"StartRunning", A::StartRunning},
                                                {"IncreaseMovingSpeed", A::IncreaseMovingSpeed}};
    return names;
}

}  // namespace game
