/*
 * Gathers the graphics once at start, then switches them together each late update by whether the
 * label has text. Graphics added afterwards are not followed, and an empty label handle counts as
 * no text.
 */
#include "game/effects/show_with_text.h"

#include "engine/core/game_object.h"
#include "engine/core/schema.h"

namespace game {

void ShowWithText::Describe(ls::Schema& s) { s.Required("label", label); }

void ShowWithText::OnStart() {
    for (ls::Graphic* graphic : gameObject().GetComponentsInChildren<ls::Graphic>())
        if (graphic != label.Get()) graphics_.emplace_back(graphic);
}

void ShowWithText::OnLateUpdate() {
    const bool show = label && !label->text.empty();
    for (const auto& graphic : graphics_)
        if (graphic && graphic->enabled() != show) graphic->SetEnabled(show);
}

}  // namespace game
