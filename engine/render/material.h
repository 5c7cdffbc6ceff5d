#pragma once
// Materials as content authors write them: a colour, a main texture by name and whether lights fall on
// it. Renderers carry their own copy, so changing one renderer's material changes no other; shared
// materials (a rifle's skins) are assets under content/materials/ read into such copies.

#include <string>

#include "engine/core/schema.h"
#include "engine/math/types.h"

namespace ls {

/// How a mesh looks.
struct Material {
    /// Multiplies the texture; alpha below 1 draws the surface see-through, after the solid ones.
    Color color;
    /// The texture's name: a picture under content/ without its extension ("textures/rifle_desert"); empty
    /// for plain colour.
    std::string mainTexture;
    /// Shaded by the scene's lights; an unlit surface shows its colour as it is.
    bool lit = true;
    /// Texture coordinates are uv * textureScale + textureOffset.
    Vec2 textureScale = Vec2(1.0f, 1.0f);
    Vec2 textureOffset = Vec2(0.0f, 0.0f);

    /// Fields "color", "mainTexture", "lit", "textureScale", "textureOffset".
    void Describe(Schema& s);

    bool operator==(const Material&) const = default;
};

}  // namespace ls
