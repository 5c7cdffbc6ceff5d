#pragma once
// What skinned models (SkinnedMeshRenderer with a `model`) put on the screen. Every dressing is uploaded
// once as one mesh, its pieces' vertices each with their joints and their colour slot, and shared by
// everyone who wears it; each frame a person only writes their joints and their slots' colours into a row
// of the joint palette, and draws as one item posed and coloured by that row. People who wear the same
// dressing are thus drawn in one instanced call, in the scene and in the shadow map. A person who shows
// small in the main camera draws its distance version (the pieces' LODs, without the pieces too small to
// see); an outlined one adds the shell of its outline. Owned by the RenderSystem; the GPU buffers live as
// long as the window.

#include <cstddef>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/forward_renderer.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/outfit.h"

namespace ls {

class Camera;
class DrawPoses;
class SkinnedMeshRenderer;

/// Below this height on the screen, in pixels, a person draws its distance version.
inline constexpr float kNearDetailPixels = 90.0f;

/// True when a person standing at `at` draws its distance version: it shows under kNearDetailPixels in
/// `main` (null: never) on a screen `screenHeight` pixels high.
bool DrawsDistanceVersion(const Camera* main, const Vec3& at, int screenHeight);

class WornDraws {
  public:
    /// Starts a frame: the joint palette empties.
    void Begin() { palette.clear(); }
    /// Poses `worn` into the palette and appends its draw items to `items`, from `base` (its layer,
    /// shadows, material flags). `main` (may be null) and the screen's height choose between the near
    /// and the distance version. Past kMaxPosedPeople in a frame a person is not drawn.
    void Gather(SkinnedMeshRenderer& worn, const DrawItem& base, const DrawPoses* poses, const Camera* main,
                int screenHeight, long frame, std::vector<DrawItem>& items);
    /// Frees the meshes of dressings not gathered in `frame`.
    void Sweep(long frame);
    /// Frees every mesh (the GL context is going).
    void Clear() { dressings.clear(); }
    /// This frame's poses, for RenderList::jointPalette.
    std::span<const Vec4> jointPalette() const { return palette; }

  private:
    /// A dressing on the GPU.
    struct Uploaded {
        /// Kept alive while uploaded, so that its address names no other dressing.
        std::shared_ptr<const Dressing> dressing;
        /// The near and the distance version, and the outline's shell (made when first needed).
        GpuMesh near, far, shell;
        /// Per joint, the box of the vertices it moves most, in the model's space at rest (empty: none).
        std::vector<Bounds> jointBoxes;
        std::vector<bool> moves;
        long lastFrame = 0;
    };
    Uploaded& UploadedFor(const std::shared_ptr<const Dressing>& dressing);

    std::unordered_map<const Dressing*, Uploaded> dressings;
    std::vector<Vec4> palette;
};

}  // namespace ls
