/*
 * Moves the aim sensitivity between the stored profile, a slider and the scene's input controller.
 * Each activation runs Init, which goes from store to slider; the slider's handler Test goes from
 * slider to store. Both end in LoadSetting.
 */
#include "game/player/sensitivity_settings.h"

#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "engine/math/scalar.h"
#include "game/player/fps_input_controller.h"
#include "game/profile/player_prefs_manager.h"

namespace game {

void SensitivitySettings::Describe(ls::Schema& s) {
    s.Required("slider", slider).Field("source", source);
    s.Operation("Init", &SensitivitySettings::Init).Operation("Test", &SensitivitySettings::Test);
}

void SensitivitySettings::OnEnable() { Init(); }

void SensitivitySettings::Init() {
    sen = static_cast<float>(ls::RoundToInt(PlayerPrefsManager::GetSensitivity()));
    // Showing the value is not a change by the player: the stored value stays as it was.
    if (slider) slider->SetValueWithoutNotify(sen);
    LoadSetting();
}

void SensitivitySettings::Test() {
    if (source) source->Play();
    if (slider) PlayerPrefsManager::SetSensitivity(slider->value());
    LoadSetting();
}

void SensitivitySettings::LoadSetting() {
    // Reads the profile again, so the controller gets the value as SetSensitivity clamped it, not
    // the rounded one kept in sen.
    if (auto* input = ls::Application::Current().FindObjectOfType<FPSInputController>())
        input->SetSensitivity(PlayerPrefsManager::GetSensitivity());
}

}  // namespace game
