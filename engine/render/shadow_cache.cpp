/*
 * Hashes the still casters, redraws their depth map only when that hash or the map's format
 * changes, and blits the map into the live one. Stale stores the new signature at once, so after a
 * true answer the caller must draw the map before CopyInto.
 */
#include "engine/render/shadow_cache.h"

#include <cstring>

#include "engine/render/forward_renderer.h"

namespace ls {

namespace {

// FNV-1a over raw bytes.
uint64_t Mix(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

}  // namespace

uint64_t StillSignature(const Mat4& viewProjection, std::span<const DrawItem* const> casters) {
    uint64_t hash = Mix(14695981039346656037ull, &viewProjection, sizeof(Mat4));
    for (const DrawItem* item : casters) {
        hash = Mix(hash, &item->mesh, sizeof(item->mesh));
        hash = Mix(hash, &item->model, sizeof(Mat4));
    }
    return hash ^ casters.size();
}

bool ShadowCache::Stale(uint64_t signature, const ShadowMap& live) {
    if (!map.valid() || map.size() != live.size() || map.depthBits() != live.depthBits()) {
        map = ShadowMap::Create(live.size(), live.depthBits());
        valid = false;
    }
    const bool stale = !valid || signature != kept;
    kept = signature;
    // Stays false when Create failed, so the next call tries again and reports stale.
    valid = map.valid();
    return stale;
}

void ShadowCache::CopyInto(const ShadowMap& live) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, map.framebufferId());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, live.framebufferId());
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, map.size(), map.size(), 0, 0, live.size(), live.size(), GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    // Not cleared: the moving casters must be depth-tested against the copied still ones.
    live.BeginDraw(false);
}

}  // namespace ls
