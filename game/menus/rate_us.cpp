/*
 * Runs the rating prompt, which starts again at the like screen on each enable. Both handlers
 * store the value 3 as the answer, but only RateUsButton opens the store page and hides the
 * prompt's own object.
 */
#include "game/menus/rate_us.h"

#include "engine/core/schema.h"
#include "game/menus/store_links.h"
#include "game/profile/player_prefs_manager.h"

namespace game {

void RateUs::Describe(ls::Schema& s) {
    s.Field("likeScreen", likeScreen).Field("rateScreen", rateScreen);
    s.Operation("RateUsButton", &RateUs::RateUsButton);
    s.Operation("SetRatePref", &RateUs::SetRatePref);
}

void RateUs::OnEnable() {
    if (likeScreen) likeScreen->SetActive(true);
    if (rateScreen) rateScreen->SetActive(false);
}

void RateUs::RateUsButton() {
    PlayerPrefsManager::SetRateGame(3);
    OpenAddress(StorePageOf(kGameApplicationId));
    gameObject().SetActive(false);
}

void RateUs::SetRatePref() { PlayerPrefsManager::SetRateGame(3); }

}  // namespace game
