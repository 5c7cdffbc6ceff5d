/*
 * On each enable, looks up the selected skin's entry in mats and assigns it to the model's
 * renderer.
 */
#include "game/player/apply_gun_texture.h"

#include "engine/core/schema.h"
#include "engine/render/mesh_renderer.h"
#include "game/profile/player_prefs_manager.h"
#include "game/session/checked.h"

namespace game {

void ApplyGunTexture::Describe(ls::Schema& s) { s.Required("mats", mats); }

void ApplyGunTexture::OnEnable() {
    const int32_t skin = PlayerPrefsManager::GetCurrentlySelectedSkinPref();
    ls::Renderer* renderer = GetComponent<ls::MeshRenderer>();
    if (!renderer) renderer = GetComponent<ls::SkinnedMeshRenderer>();
    const auto* mat = CheckedAt(mats, skin, gameObject().name(), "mats");
    // The lookup may give no entry and an entry may hold no material; either way the present
    // material stays.
    if (renderer && mat && *mat) renderer->material = **mat;
}

}  // namespace game
