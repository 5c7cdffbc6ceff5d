#include "game/effects/texture_drift.h"

#include <cmath>

#include "engine/core/schema.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void TextureDrift::Describe(ls::Schema& s) { s.Field("speed", speed); }

void TextureDrift::OnUpdate() {
    auto* renderer = GetComponent<ls::Renderer>();
    if (!renderer) return;
    // Whole tiles are dropped before the offset is taken, so it keeps its precision however long a level
    // runs.
    const double time = ls::Time::GameTime();
    renderer->material.textureOffset = ls::Vec2(static_cast<float>(std::fmod(speed.x * time, 1.0)),
                                                static_cast<float>(std::fmod(speed.y * time, 1.0)));
}

}  // namespace game
