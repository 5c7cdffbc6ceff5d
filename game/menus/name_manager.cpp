/*
 * Runs the name panel as a timed sequence. Enabling resets the label and hides the input, then two
 * delayed calls start the invitation and reveal the input with its button. SetName ends the
 * sequence by either refusing an empty text or storing the name and closing the panel. The stored
 * flag value 3 means a name is set, and OnStart reads it to decide whether the panel stays open.
 */
#include "game/menus/name_manager.h"

#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "engine/platform/platform.h"
#include "engine/ui/graphics.h"
#include "engine/ui/input_field.h"
#include "game/menus/click_sound.h"
#include "game/menus/text_typer.h"
#include "game/menus/top_bar_script.h"
#include "game/profile/player_prefs_manager.h"

namespace game {

using P = PlayerPrefsManager;

namespace {
constexpr float kInvitationDelay = 0.1f;
constexpr float kInputDelay = 2;

// Lets the callers switch unset handles without a check of their own.
void SetActive(ls::Handle<ls::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void NameManager::Describe(ls::Schema& s) {
    s.Required("namePanel", namePanel).Required("nameText", nameText).Required("nameInput", nameInput);
    s.Required("okButton", okButton).Field("placeholderText", placeholderText).Required("required", required);
    s.Field("buttonAudioSource", buttonAudioSource);
    s.Operation("Initialization", &NameManager::Initialization);
    s.Operation("SetName", &NameManager::SetName);
    s.Operation("EnterNameMethod", &NameManager::EnterNameMethod);
    s.Operation("ActiveButtons", &NameManager::ActiveButtons);
}

void NameManager::OnEnable() { Initialization(); }

void NameManager::OnStart() {
    if (P::GetIsPlayerNameSet() == 3) SetActive(namePanel, false);
}

void NameManager::Initialization() {
    if (nameText) {
        nameText->gameObject().SetActive(true);
        if (nameText->textt) nameText->textt->text.clear();
    }
    if (placeholderText)
        if (auto* label = placeholderText->GetComponent<ls::Text>()) label->text = P::GetPlayerName();
    SetActive(nameInput, false);
    SetActive(okButton, false);
    SetActive(required, false);
    // Delayed calls go by operation name, so these strings must match the ones in Describe. Typing
    // begins after 0.1 seconds plus the typer's own 0.5; the input appears at 2 seconds, without
    // waiting for the text to be complete.
    Invoke("EnterNameMethod", kInvitationDelay);
    Invoke("ActiveButtons", kInputDelay);
}

void NameManager::EnterNameMethod() {
    if (nameText) nameText->StartTexting("Enter your name......!");
}

void NameManager::ActiveButtons() {
    SetActive(nameInput, true);
    SetActive(okButton, true);
}

void NameManager::SetName() {
    PlayClick(buttonAudioSource);
    // A missing input object or component gives an empty text and so takes the same refusal path
    // as an empty name.
    const ls::InputField* input = nameInput ? nameInput->GetComponent<ls::InputField>() : nullptr;
    const std::string typed = input ? input->text() : std::string();
    if (typed.empty()) {
        ls::Application::Current().GetSubsystem<ls::Platform>().Vibrate();
        SetActive(required, true);
        return;
    }
    name = typed;
    P::SetPlayerName(name);
    P::SetIsPlayerNameSet(3);
    SetActive(namePanel, false);
    SetActive(required, false);
    // Comes after the name is stored, so the bars refresh with the new name already in place.
    TopBarScript::RefreshAll();
}

}  // namespace game
