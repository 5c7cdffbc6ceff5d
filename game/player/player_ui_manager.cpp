/*
 * Publishes the screen's zoom slider and overlays through one shared handle, which a later
 * instance takes over when it is created.
 */
#include "game/player/player_ui_manager.h"

#include "engine/core/schema.h"

namespace game {

void PlayerUIManager::Describe(ls::Schema& s) {
    s.Required("slider", slider).Field("scope", scope).Field("noise", noise);
}

void PlayerUIManager::OnCreate() {
    instance = ls::Handle<PlayerUIManager>(this);
    if (slider) slider->gameObject().SetActive(true);
}

}  // namespace game
