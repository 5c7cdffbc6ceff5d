/*
 * Hands the material's five members to the schema, each under its own name as key.
 */
#include "engine/render/material.h"

namespace ls {

void Material::Describe(Schema& s) {
    s.Field("color", color)
        .Field("mainTexture", mainTexture)
        .Field("lit", lit)
        .Field("textureScale", textureScale)
        .Field("textureOffset", textureOffset);
}

}  // namespace ls
