/*
 * Turns the calls of lower layers into LevelOutcome events, and passes their two questions on to
 * the callbacks handed to Answer. Events and callbacks are shared statics; before the first
 * Answer, OutcomeOpen gives false and Reward gives none.
 */
#include "game/session/level_session.h"

#include <utility>

namespace game {

void LevelSession::Complete(float delay) {
    outcome->Raise({LevelOutcome::Kind::Complete, delay, FailReason::Unstated});
}

void LevelSession::CompleteNow() {
    outcome->Raise({LevelOutcome::Kind::Complete, std::nullopt, FailReason::Unstated});
}

void LevelSession::Fail(float delay, FailReason reason) {
    outcome->Raise({LevelOutcome::Kind::Fail, delay, reason});
}

void LevelSession::FailNow() {
    outcome->Raise({LevelOutcome::Kind::Fail, std::nullopt, FailReason::Unstated});
}

// The first test is for an empty std::function, which would throw std::bad_function_call when
// called.
bool LevelSession::OutcomeOpen() { return *outcomeOpen_ && (*outcomeOpen_)(); }

std::optional<int32_t> LevelSession::Reward() { return *reward_ ? (*reward_)() : std::nullopt; }

void LevelSession::Answer(std::function<bool()> outcomeOpen, std::function<std::optional<int32_t>()> reward) {
    *outcomeOpen_ = std::move(outcomeOpen);
    *reward_ = std::move(reward);
}

}  // namespace game
