/*
 * Gives buttons simple handlers that switch a panel on or off. The two that take a target play the
 * click first, so it sounds even when the target is null; HideOffer works on the bound offer
 * object and makes no sound.
 */
#include "game/menus/on_off_manager.h"

#include "engine/core/schema.h"
#include "game/menus/click_sound.h"

namespace game {

void OnOffManager::Describe(ls::Schema& s) {
    s.Field("buttonAudioSource", buttonAudioSource).Field("offer", offer);
    s.Operation("SetFasle", &OnOffManager::SetFasle);
    s.Operation("SetActive", &OnOffManager::SetActive);
    s.Operation("HideOffer", &OnOffManager::HideOffer);
}

void OnOffManager::SetFasle(ls::GameObject* target) {
    PlayClick(buttonAudioSource);
    if (target) target->SetActive(false);
}

void OnOffManager::SetActive(ls::GameObject* target) {
    PlayClick(buttonAudioSource);
    if (target) target->SetActive(true);
}

void OnOffManager::HideOffer() {
    if (offer) offer->SetActive(false);
}

}  // namespace game
