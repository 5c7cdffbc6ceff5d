/*
 * Fetches the label anew on every enable, tolerating its absence.
 */
#include "game/menus/tips.h"

namespace game {

void Tips::OnEnable() {
    text = ls::Handle<ls::Text>(GetComponent<ls::Text>());
    if (text) text->text = " ";
}

}  // namespace game
