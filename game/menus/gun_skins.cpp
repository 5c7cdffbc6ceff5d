/*
 * Switches every skin model off before the chosen one on, so at most one shows, and stores the
 * index; OnEnable takes the same path with index 0.
 */
#include "game/menus/gun_skins.h"

#include "engine/core/schema.h"
#include "game/profile/player_prefs_manager.h"
#include "game/session/checked.h"

namespace game {

void GunSkins::Describe(ls::Schema& s) {
    s.Required("guns", guns);
    s.Operation("ActiveGun", &GunSkins::ActiveGun);
}

void GunSkins::OnEnable() {
    counter = 0;
    ActiveGun(0);
}

void GunSkins::ActiveGun(int32_t index) {
    for (auto& gun : guns)
        if (gun) gun->SetActive(false);
    PlayerPrefsManager::SetCurrentlySelectedSkinPref(index);
    // An empty slot passes the lookup but fails the second test.
    if (const auto* gun = CheckedAt(guns, index, gameObject().name(), "guns"); gun && *gun)
        (*gun)->SetActive(true);
}

}  // namespace game
