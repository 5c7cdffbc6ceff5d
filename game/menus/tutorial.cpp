/*
 * OnEnable shows page 0 and starts a sequence that steps through the rest; three pages at 2 s each
 * take 6 s before the object hides.
 */
#include "game/menus/tutorial.h"

#include "engine/core/schema.h"
#include "game/profile/player_prefs_manager.h"

namespace game {

void Tutorial::Describe(ls::Schema& s) {
    s.Field("tutorials", tutorials).Field("waitForNextTut", waitForNextTut).Field("type", type);
}

void Tutorial::OnEnable() {
    // ShowPage indexes the list unchecked, so an empty list has to leave here.
    if (tutorials.empty()) {
        PlayerPrefsManager::SetTutorials(static_cast<int32_t>(type));
        return;
    }
    ShowPage(0);
    StartSequence(Slideshow());
}

void Tutorial::ShowPage(std::size_t page) {
    for (auto& each : tutorials)
        if (each) each->SetActive(false);
    if (tutorials[page]) tutorials[page]->SetActive(true);
}

ls::Sequence Tutorial::Slideshow() {
    for (std::size_t page = 1; page < tutorials.size(); ++page) {
        co_await ls::WaitSeconds(waitForNextTut);
        ShowPage(page);
    }
    co_await ls::WaitSeconds(waitForNextTut);
    // Progress is the value after this type: WeaponSelection (1) stores 2.
    PlayerPrefsManager::SetTutorials(static_cast<int32_t>(type) + 1);
    gameObject().SetActive(false);
}

}  // namespace game
