/*
 * Uses LevelSelect::HidePanels on enabling, which switches off the side bar along with both story
 * panels.
 */
#include "game/menus/level_resetter.h"

#include "engine/core/schema.h"
#include "game/menus/level_select.h"

namespace game {

void LevelResetter::Describe(ls::Schema& s) { s.Required("levelSelection", levelSelection); }

void LevelResetter::OnEnable() {
    if (levelSelection) levelSelection->HidePanels();
}

}  // namespace game
