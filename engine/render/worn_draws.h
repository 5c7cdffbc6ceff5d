#pragma once
// What skinned models (SkinnedMeshRenderer with a `model`) put on the screen: each frame every piece of
// what one wears, bent on the CPU into a dynamic vertex buffer of its own, becomes a draw item in its
// slot's colour. A person who shows small in the main camera draws its distance version (the pieces'
// LODs, without the pieces too small to see); an outlined one adds the shell of its outline. Owned by
// the RenderSystem; the GPU buffers live as long as the window.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/forward_renderer.h"
#include "engine/render/gpu_mesh.h"

namespace ls {

class Camera;
class DrawPoses;
class SkinnedMeshRenderer;

/// Below this height on the screen, in pixels, a person draws its distance version.
inline constexpr float kNearDetailPixels = 90.0f;

class WornDraws {
  public:
    /// Appends the draw items of `worn` to `items`, from `base` (its layer, shadows, material flags).
    /// `main` (may be null) and the screen's height choose between the near and the distance version.
    void Gather(SkinnedMeshRenderer& worn, const DrawItem& base, const DrawPoses* poses, const Camera* main,
                int screenHeight, long frame, std::vector<DrawItem>& items);
    /// Frees the buffers of renderers not gathered in `frame`.
    void Sweep(long frame);
    /// Frees every buffer (the GL context is going).
    void Clear() { entries.clear(); }

  private:
    struct Buffer {
        GpuMesh mesh;
        std::vector<Vertex> vertices;
        bool uploaded = false;
    };
    struct Entry {
        // Per piece: near, far and outline buffers.
        std::vector<Buffer> near, far, shell;
        long lastFrame = 0;
    };
    std::unordered_map<uint64_t, Entry> entries;
};

}  // namespace ls
