/*
 * Sets the bold flag of the object's own text from theFont on each activation.
 */
#include "game/effects/font_fix.h"

#include "engine/core/schema.h"

namespace game {

void FontFix::Describe(ls::Schema& s) { s.Field("theFont", theFont); }

void FontFix::OnEnable() {
    if (auto* text = GetComponent<ls::Text>()) text->bold = theFont == FontFace::Bold;
}

}  // namespace game
