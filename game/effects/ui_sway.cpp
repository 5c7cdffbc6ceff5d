/*
 * Remembers the resting position and time on activation, offsets the element from there by a sine
 * on each update, and restores it on deactivation.
 */
#include "game/effects/ui_sway.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/schema.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace game {

void UiSway::Describe(ls::Schema& s) { s.Field("offset", offset).Field("period", period); }

void UiSway::OnEnable() {
    if (auto* rect = GetComponent<ls::RectTransform>()) rest_ = rect->anchoredPosition;
    started_ = ls::Time::UnscaledTime();
}

void UiSway::OnUpdate() {
    auto* rect = GetComponent<ls::RectTransform>();
    if (!rect || period <= 0.0f) return;
    // With a period of 1.6 s, 0.4 s gives a phase of pi/2 and the full offset, 0.8 s the resting
    // position, and 1.2 s the full offset the other way.
    const float phase = (ls::Time::UnscaledTime() - started_) / period * 2.0f * std::numbers::pi_v<float>;
    rect->anchoredPosition = rest_ + offset * std::sin(phase);
}

void UiSway::OnDisable() {
    if (auto* rect = GetComponent<ls::RectTransform>()) rect->anchoredPosition = rest_;
}

}  // namespace game
