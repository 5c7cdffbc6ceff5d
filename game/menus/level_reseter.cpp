/*
 * Calls HidePanels on the linked level selection each time its object is enabled, if one is
 * linked.
 */
#include "game/menus/level_reseter.h"

#include "engine/core/schema.h"
#include "game/menus/level_select.h"

namespace game {

void LevelReseter::Describe(ls::Schema& s) { s.Required("levelSelection", levelSelection); }

void LevelReseter::OnEnable() {
    if (levelSelection) levelSelection->HidePanels();
}

}  // namespace game
