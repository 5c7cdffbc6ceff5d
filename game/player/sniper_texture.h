#pragma once
// Re-textures rifle meshes on demand: each record gives a list of renderers and one texture for each.
// Space on a hardware keyboard applies them too (a development shortcut that touch devices never send).

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/mesh_renderer.h"

namespace game {

/// Renderers and the texture each of them gets: texture j goes to renderer j.
struct GunSkin {
    std::vector<ls::Handle<ls::MeshRenderer>> mesh;
    /// Texture names, as a material's mainTexture takes them.
    std::vector<std::string> mat;

    void Describe(ls::Schema& s);
};

class SniperTexture : public ls::Component {
  public:
    std::vector<GunSkin> attributes;

    void Describe(ls::Schema& s);
    /// Applies the textures when Space went down this frame.
    void OnUpdate();

    /// Sets the main texture of every renderer of every record.
    void ChangeTexture();
};

}  // namespace game
