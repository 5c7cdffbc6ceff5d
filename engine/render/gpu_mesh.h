#pragma once
// Vertex and index buffers on the GPU: meshes in the lit vertex layout, and streamed sprite quads for UI
// and particles.

#include <array>
#include <cstdint>
#include <span>

#include "engine/math/types.h"
#include "engine/render/gl.h"
#include "engine/render/mesh.h"

namespace ls {

/// Attribute locations shared by every shader of the renderer; a skinned mesh adds its vertices' joints
/// and weights.
enum VertexAttribute : GLuint {
    kAttribPosition = 0,
    kAttribNormal = 1,
    kAttribUv = 2,
    kAttribColor = 3,
    kAttribJoints = 4,
    kAttribWeights = 5,
    kAttribSlot = 7
};

/// What a skinned vertex adds: the joints that bend it and their weights, and which of its person's colours
/// it takes (a colour slot's number).
struct SkinnedVertex {
    std::array<uint8_t, 4> joints = {0, 0, 0, 0};
    Vec4 weights = Vec4(1.0f, 0.0f, 0.0f, 0.0f);
    float slot = 0.0f;
};

/// A mesh uploaded to the GPU. Move-only; the GL context must be current when it is made, drawn and
/// destroyed.
class GpuMesh {
  public:
    GpuMesh() = default;
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    ~GpuMesh();

    /// Uploads `mesh`. With `dynamic`, the vertices are expected to be replaced often (deformed models).
    static GpuMesh Upload(const MeshData& mesh, bool dynamic = false);
    /// Uploads `mesh` with what bends and colours each vertex (one SkinnedVertex a vertex): drawn by the
    /// skinning shaders, posed and coloured by a row of the frame's joint palette.
    static GpuMesh UploadSkinned(const MeshData& mesh, std::span<const SkinnedVertex> skin);

    /// Replaces the vertices (same count as uploaded; extra ones are ignored) and the bounds.
    void UpdateVertices(std::span<const Vertex> vertices, const Bounds& newBounds);
    /// Draws every triangle with the current program.
    void Draw() const;
    /// Binds the mesh's vertex arrays (to add per-instance attributes before an instanced draw).
    void BindVertexArray() const { glBindVertexArray(vao); }

    /// True once uploaded.
    bool valid() const { return vao != 0; }
    /// True when uploaded with joints (UploadSkinned).
    bool skinned() const { return influenceBuffer != 0; }
    /// The box around the vertices in the mesh's own space.
    const Bounds& bounds() const { return box; }
    /// Triangles drawn by Draw.
    size_t triangleCount() const { return indexCount / 3; }

  private:
    void Release();

    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint influenceBuffer = 0;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    Bounds box;
};

/// A corner of a sprite quad (UI rectangles, glyphs, particle billboards).
struct SpriteVertex {
    /// Pixels for the UI (z = 0), world metres for billboards.
    Vec3 position = kVec3Zero;
    /// Texture coordinate, v = 0 at the image's top row.
    Vec2 uv = Vec2(0.0f, 0.0f);
    /// Multiplies the texture.
    Vec4 color = Vec4(1.0f);
};

/// Geometry that is rebuilt every frame: filled on the CPU, uploaded whole, drawn in ranges.
class SpriteBuffer {
  public:
    SpriteBuffer() = default;
    SpriteBuffer(SpriteBuffer&& other) noexcept;
    SpriteBuffer& operator=(SpriteBuffer&& other) noexcept;
    SpriteBuffer(const SpriteBuffer&) = delete;
    SpriteBuffer& operator=(const SpriteBuffer&) = delete;
    ~SpriteBuffer();

    /// Makes the buffer objects; call with the GL context current.
    static SpriteBuffer Create();

    /// Replaces the buffer contents.
    void Upload(std::span<const SpriteVertex> vertices, std::span<const uint32_t> indices);
    /// Draws `count` indices from index `first` of the last upload with the current program.
    void Draw(size_t first, size_t count) const;

  private:
    void Release();

    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
};

}  // namespace ls
