/*
 * Turns changes of the zoom slider into scope animation triggers, the shouldZoom flag and a
 * tutorial step. Activation sets the slider's lower limit from the selected rifle, and
 * deactivation returns the slider to its maximum, which counts as no zoom.
 */
#include "game/player/slider_settings.h"

#include "engine/core/schema.h"
#include "game/player/tutorial_level_one.h"
#include "game/profile/player_prefs_manager.h"
#include "game/stories/story.h"

namespace game {

namespace {
// The scope overlay's animation turns at this field of view, degrees: narrower ones scope in.
constexpr float kScopeInBelow = 15.0f;
}  // namespace

void SliderSettings::Describe(ls::Schema& s) {
    s.Required("slider", slider).Field("zoomSlider", zoomSlider);
    s.Field("scopeZoom", scopeZoom);
    s.Operation("OnChangeFunction", &SliderSettings::OnChangeFunction)
        .Operation("Reset", &SliderSettings::Reset);
}

float SliderSettings::MinimumFieldOfView(int32_t gun) {
    constexpr float minimum[] = {6.0f, 2.0f, 8.0f, 1.0f};
    // The -1 for an index off the table makes OnEnable leave the slider's minimum as it is.
    return gun >= 0 && gun < 4 ? minimum[gun] : -1.0f;
}

void SliderSettings::OnEnable() {
    const float minimum = MinimumFieldOfView(
        PlayerPrefsManager::GetCurrentlySelectedPlayerOf(PlayerPrefsManager::kRifles, gameObject().name()));
    if (slider && minimum > 0.0f) slider->SetMinValue(minimum);
}

void SliderSettings::OnDisable() {
    // Going with the screen, there is nobody left to tell.
    if (!gameObject().pendingDestroy()) Reset();
}

void SliderSettings::Reset() {
    if (slider) slider->SetValue(slider->maxValue());
}

void SliderSettings::OnChangeFunction() {
    const ls::Slider* read = zoomSlider ? zoomSlider->GetComponent<ls::Slider>() : nullptr;
    if (read) zoomValue = read->value();
    // Exactly 15 sets neither trigger. A trigger goes out at each change, not just on crossing: 14
    // and then 12 send ScopeIn twice.
    if (scopeZoom && zoomValue < kScopeInBelow) scopeZoom->SetTrigger("ScopeIn");
    if (scopeZoom && zoomValue > kScopeInBelow) scopeZoom->SetTrigger("ScopeOut");
    // Reset assigns maxValue() itself, so the comparison can be exact and needs no tolerance.
    if (slider) shouldZoom = slider->value() != slider->maxValue();
    if (Story::IsFirstLevel())
        if (TutorialLevelOne* tutorial = TutorialLevelOne::instance->Get()) tutorial->Tutorialsbutton();
}

}  // namespace game
