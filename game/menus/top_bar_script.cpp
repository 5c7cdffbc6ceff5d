/*
 * Copies the stored name and cash into the labels when a bar is enabled, refreshed or told to by
 * its operation, so a later change in the store shows only after another such call.
 */
#include "game/menus/top_bar_script.h"

#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "engine/ui/button.h"
#include "game/profile/player_prefs_manager.h"

namespace game {

using P = PlayerPrefsManager;

void TopBarScript::Describe(ls::Schema& s) {
    s.Required("nameText", nameText).Required("cashText", cashText).Required("energyBar", energyBar);
    s.Operation("Initialization", &TopBarScript::Initialization);
}

void TopBarScript::OnEnable() { Initialization(); }

void TopBarScript::Initialization() {
    if (cashText) cashText->text = std::to_string(P::GetCash());
    if (nameText) nameText->text = P::GetPlayerName();
    InitEnergyBar();
}

void TopBarScript::InitEnergyBar() {
    if (energyBar) {
        if (ls::Transform* parent = energyBar->transform().parent())
            if (auto* button = parent->gameObject().GetComponent<ls::Button>())
                button->SetInteractable(false);
        energyBar->gameObject().SetActive(false);
    }
    // Runs even when no bar is set, so the stored energy is refilled in either case.
    P::SetEnergy(10);
    // The cast makes this a float division: a stored 10 gives 1.0, a full bar.
    if (energyBar) energyBar->SetFillAmount(static_cast<float>(P::GetEnergy()) / 10);
}

void TopBarScript::RefreshAll() {
    for (TopBarScript* bar : ls::Application::Current().FindObjectsOfType<TopBarScript>())
        bar->Initialization();
}

}  // namespace game
