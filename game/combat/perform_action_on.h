#pragma once
// What sets off the characters that react to the player's fire: the rifle's shot, or an enemy's death.
// The reacting components subscribe on their first frame and unsubscribe when their object becomes
// inactive, for good.

#include <cstdint>
#include <functional>
#include <span>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"

namespace game {

enum class PerformActionOn : int32_t { WhenBulletFires = 0, AfterEnemyDies = 1 };

inline std::span<const ls::EnumName<PerformActionOn>> EnumNames(PerformActionOn) {
    static constexpr ls::EnumName<PerformActionOn> names[] = {
        {"WhenBulletFires", PerformActionOn::WhenBulletFires},
        {"AfterEnemyDies", PerformActionOn::AfterEnemyDies}};
    return names;
}

/// Subscribes `handler` to the rifle's bullet-fired event or to the registry's enemy deaths.
[[nodiscard]] ls::Subscription SubscribeToTrigger(PerformActionOn on, std::function<void()> handler);

}  // namespace game
