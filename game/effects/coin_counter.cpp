#include "game/effects/coin_counter.h"

#include <string>

#include "game/flow/game_state_manager.h"

namespace game {

void CoinCounter::Describe(ls::Schema& s) {
    s.Field("coinCount", coinCount).Field("currentCount", currentCount).Required("iterationText", iterationText);
}

void CoinCounter::OnStart() {
    if (const GameStateManager* manager = GameStateManager::instance->Get()) coinCount = manager->GetTotalCash();
}

void CoinCounter::OnUpdate() {
    if (currentCount > coinCount) return;
    if (iterationText) iterationText->SetText(std::to_string(currentCount));
    currentCount += kStep;
}

}  // namespace game
