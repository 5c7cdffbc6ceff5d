#include "game/effects/show_with_text.h"

#include "engine/core/game_object.h"
#include "engine/core/schema.h"

namespace game {

void ShowWithText::Describe(ls::Schema& s) { s.Field("label", label); }

void ShowWithText::OnLateUpdate() {
    if (!collected_) {
        graphics_ = gameObject().GetComponentsInChildren<ls::Graphic>();
        std::erase(graphics_, static_cast<ls::Graphic*>(label.Get()));
        collected_ = true;
    }
    const bool show = label && !label->text.empty();
    for (ls::Graphic* graphic : graphics_)
        if (graphic->enabled() != show) graphic->SetEnabled(show);
}

}  // namespace game
