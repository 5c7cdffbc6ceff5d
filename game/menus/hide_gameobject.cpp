/*
 * Switches off the object it sits on when HideThis is called.
 */
#include "game/menus/hide_gameobject.h"

#include "engine/core/schema.h"

namespace game {

void HideGameobject::Describe(ls::Schema& s) { s.Operation("HideThis", &HideGameobject::HideThis); }

void HideGameobject::HideThis() { gameObject().SetActive(false); }

}  // namespace game
