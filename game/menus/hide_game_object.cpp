/*
 * Offers HideThis as a named operation that switches off the component's own object.
 */
#include "game/menus/hide_game_object.h"

#include "engine/core/schema.h"

namespace game {

void HideGameObject::Describe(ls::Schema& s) { s.Operation("HideThis", &HideGameObject::HideThis); }

void HideGameObject::HideThis() { gameObject().SetActive(false); }

}  // namespace game
