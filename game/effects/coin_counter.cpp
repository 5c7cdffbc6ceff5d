/*
 * Shows the current count, then advances it, until it passes the target.
 */
#include "game/effects/coin_counter.h"

#include <string>

#include "game/session/level_session.h"

namespace game {

void CoinCounter::Describe(ls::Schema& s) {
    s.Field("coinCount", coinCount).Required("iterationText", iterationText);
}

void CoinCounter::OnStart() {
    // Without a reward the authored coinCount stays the target.
    if (const std::optional<int32_t> reward = LevelSession::Reward()) coinCount = *reward;
}

void CoinCounter::OnUpdate() {
    // A target of 30 shows 0, 10, 20, 30; a target of 25 stays at 20.
    if (currentCount > coinCount) return;
    if (iterationText) iterationText->SetText(std::to_string(currentCount));
    currentCount += kStep;
}

}  // namespace game
