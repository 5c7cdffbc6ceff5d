/*
 * Assigns textures to renderers pair by pair, on a call of ChangeTexture or a press of Space.
 */
#include "game/player/sniper_texture.h"

#include "engine/core/schema.h"
#include "engine/input/input.h"
#include "game/session/checked.h"

namespace game {

void GunSkin::Describe(ls::Schema& s) { s.Field("mesh", mesh).Field("mat", mat); }

void SniperTexture::Describe(ls::Schema& s) {
    s.Field("attributes", attributes);
    s.Operation("ChangeTexture", &SniperTexture::ChangeTexture);
}

void SniperTexture::OnUpdate() {
    if (ls::Input().GetKeyDown(ls::KeyCode::Space)) ChangeTexture();
}

void SniperTexture::ChangeTexture() {
    for (const GunSkin& skin : attributes) {
        for (std::size_t j = 0; j < skin.mesh.size(); ++j) {
            const std::string* texture =
                CheckedAt(skin.mat, static_cast<int64_t>(j), gameObject().name(), "attributes.mat");
            // A missing texture ends the whole call: renderers already done keep their new
            // texture, and later records are not reached.
            if (!texture) return;
            // An empty renderer slot still uses up its index, so later pairs stay matched.
            if (skin.mesh[j]) skin.mesh[j]->material.mainTexture = *texture;
        }
    }
}

}  // namespace game
