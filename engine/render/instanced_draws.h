#pragma once
// Many meshes in few draw calls. The renderer lists what it will draw this view, in the order it would
// draw it; GroupRuns puts the items that share a mesh and a look (texture, lighting, texture placement)
// into runs, and each run is drawn with one instanced call: every instance brings its own matrices and
// colour through the instance buffer. Items that must keep their own place in the order (see-through
// surfaces, sorted far to near) are runs of one.
//
//   batcher.Group(order, /*merge=*/true, /*meshOnly=*/false);   // plain CPU work
//   buffer.Upload(instances);                                  // one upload a view
//   buffer.Draw(mesh, run.first, run.count);                   // one call a run

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/gl.h"

namespace ls {

class GpuMesh;
struct DrawItem;

/// Attribute locations of the per-instance data: the model matrix (four columns), the normal matrix
/// (three columns), the colour, and a skinned person's pose. Apart from the vertex attributes (0..5).
enum InstanceAttribute : GLuint {
    kAttribSkin = 6,
    kAttribModel = 8,
    kAttribNormalMatrix = 12,
    kAttribInstanceColor = 15
};

/// What one instance of a mesh carries to the GPU.
struct Instance {
    Mat4 model = Mat4(1.0f);
    /// The columns of the normal matrix (the inverse transpose of the model's 3 x 3 part); w unused.
    Vec4 normalMatrix[3] = {Vec4(1, 0, 0, 0), Vec4(0, 1, 0, 0), Vec4(0, 0, 1, 0)};
    /// Multiplies the surface's texture.
    Vec4 color = Vec4(1.0f);
    /// Skinned meshes: x the joint palette's row that poses the instance, y how far its surface is pushed
    /// out along its normals (metres), z 1 when its colours are its row's slots' (0: `color`); w unused.
    Vec4 skin = Vec4(0.0f);
};

/// The instance of `item`: its matrices, its material's colour and its pose.
Instance InstanceOf(const DrawItem& item);

/// A stretch of the draw order drawn with one call: `count` items from `first` that share one mesh and
/// one look.
struct DrawRun {
    uint32_t first = 0;
    uint32_t count = 0;
};

/// True when `a` and `b` may be drawn in one call: the same mesh, texture, lighting and texture
/// placement (the colour travels with each instance). With `meshOnly` the look is ignored (the shadow
/// map sees only shapes).
bool SameBatch(const DrawItem& a, const DrawItem& b, bool meshOnly);

/// Puts a draw order into runs, reusing its lists from one view to the next.
class DrawBatcher {
  public:
    /// With `merge`, the items of one batch are brought together (they keep their order among
    /// themselves, and the batches follow the order of their first items), else every item is a run of
    /// its own and the order stays as it is. `order` is rearranged in place.
    void Group(std::vector<const DrawItem*>& order, bool merge, bool meshOnly);
    /// The runs of the last Group, in draw order.
    const std::vector<DrawRun>& runs() const { return runList; }

  private:
    std::vector<DrawRun> runList;
    std::vector<const DrawItem*> firsts;
    std::vector<uint32_t> batchOf;
    std::vector<const DrawItem*> scratch;
};

/// The per-instance buffer on the GPU. Move-only; the GL context must be current when it is made, used
/// and destroyed.
class InstanceBuffer {
  public:
    InstanceBuffer() = default;
    InstanceBuffer(InstanceBuffer&& other) noexcept;
    InstanceBuffer& operator=(InstanceBuffer&& other) noexcept;
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;
    ~InstanceBuffer();

    static InstanceBuffer Create();
    /// Replaces the instances (the old storage is orphaned, so that draws still reading it go on).
    void Upload(std::span<const Instance> instances);
    /// Draws `count` instances of `mesh` from instance `first` of the last upload with the current
    /// program.
    void Draw(const GpuMesh& mesh, size_t first, size_t count) const;

  private:
    GLuint buffer = 0;
};

}  // namespace ls
