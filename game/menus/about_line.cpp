/*
 * Builds the line from the version constant and writes it once, if the object has a label.
 */
#include "game/menus/about_line.h"

#include <fmt/format.h>

#include "engine/ui/graphics.h"
#include "game/version.h"

namespace game {

std::string AboutLine::Line() { return fmt::format("Longshot {} - MIT licence", kVersion); }

void AboutLine::OnCreate() {
    if (ls::Text* label = GetComponent<ls::Text>()) label->text = Line();
}

}  // namespace game
