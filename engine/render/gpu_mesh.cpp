/*
 * Owns the GL objects behind meshes and streamed sprites and issues their indexed triangle draws.
 * The attribute layout is recorded in a vertex array object at creation, so a later draw binds
 * just that object. A mesh gets its storage at upload and may have its vertices overwritten in
 * place, while the sprite buffer starts without storage and gets fresh storage on each upload.
 * Moving hands over the GL names and leaves 0 behind, which the release code takes as nothing to
 * delete.
 */
#include "engine/render/gpu_mesh.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace ls {

namespace {

// Writes into the vertex array object bound now and reads from the buffer now bound to
// GL_ARRAY_BUFFER, so both must be bound before the call. `offset` is in bytes from the start of
// that buffer.
void AttributeFloats(GLuint location, int count, size_t stride, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

// Takes the names by reference and zeroes them, so that a destructor running after a release
// deletes nothing twice.
void DeleteBuffers(GLuint& vao, GLuint& vertexBuffer, GLuint& indexBuffer) {
    if (vao != 0) glDeleteVertexArrays(1, &vao);
    if (vertexBuffer != 0) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer != 0) glDeleteBuffers(1, &indexBuffer);
    vao = vertexBuffer = indexBuffer = 0;
}

}  // namespace

// The counts and the box stay behind in `other`; its zero `vao` is what makes valid() false.
GpuMesh::GpuMesh(GpuMesh&& other) noexcept
    : vao(std::exchange(other.vao, 0)),
      vertexBuffer(std::exchange(other.vertexBuffer, 0)),
      indexBuffer(std::exchange(other.indexBuffer, 0)),
      influenceBuffer(std::exchange(other.influenceBuffer, 0)),
      vertexCount(other.vertexCount),
      indexCount(other.indexCount),
      box(other.box) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
    // Without this test a self-move would delete the very objects it is meant to keep.
    if (this != &other) {
        Release();
        vao = std::exchange(other.vao, 0);
        vertexBuffer = std::exchange(other.vertexBuffer, 0);
        indexBuffer = std::exchange(other.indexBuffer, 0);
        influenceBuffer = std::exchange(other.influenceBuffer, 0);
        vertexCount = other.vertexCount;
        indexCount = other.indexCount;
        box = other.box;
    }
    return *this;
}

GpuMesh::~GpuMesh() { Release(); }

void GpuMesh::Release() {
    DeleteBuffers(vao, vertexBuffer, indexBuffer);
    if (influenceBuffer != 0) glDeleteBuffers(1, &influenceBuffer);
    influenceBuffer = 0;
}

GpuMesh GpuMesh::Upload(const MeshData& mesh, bool dynamic) {
    GpuMesh result;
    result.vertexCount = static_cast<uint32_t>(mesh.vertices.size());
    result.indexCount = static_cast<uint32_t>(mesh.indices.size());
    result.box = mesh.ComputeBounds();
    glGenVertexArrays(1, &result.vao);
    glBindVertexArray(result.vao);
    glGenBuffers(1, &result.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, result.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glGenBuffers(1, &result.indexBuffer);
    // The index buffer binding is stored in the bound vertex array object, so Draw need not bind
    // it. Unbinding the vertex array at the end keeps later index buffer binds from replacing this
    // one.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, result.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    AttributeFloats(kAttribPosition, 3, sizeof(Vertex), offsetof(Vertex, position));
    AttributeFloats(kAttribNormal, 3, sizeof(Vertex), offsetof(Vertex, normal));
    AttributeFloats(kAttribUv, 2, sizeof(Vertex), offsetof(Vertex, uv));
    glBindVertexArray(0);
    return result;
}

// Entry i of `skin` belongs to vertex i of `mesh`, because GL fetches both buffers with the same
// index. Upload leaves no vertex array bound, so it is bound again here to add the second buffer's
// attributes.
GpuMesh GpuMesh::UploadSkinned(const MeshData& mesh, std::span<const SkinnedVertex> skin) {
    GpuMesh result = Upload(mesh);
    glBindVertexArray(result.vao);
    glGenBuffers(1, &result.influenceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, result.influenceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skin.size_bytes()), skin.data(), GL_STATIC_DRAW);
    // Joint numbers reach the shader as floats, exact for every joint of the palette.
    glEnableVertexAttribArray(kAttribJoints);
    // GL_FALSE leaves the bytes unscaled: joint 12 arrives as 12.0, not as 12 / 255.
    glVertexAttribPointer(kAttribJoints, 4, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(SkinnedVertex),
                          reinterpret_cast<const void*>(offsetof(SkinnedVertex, joints)));
    AttributeFloats(kAttribWeights, 4, sizeof(SkinnedVertex), offsetof(SkinnedVertex, weights));
    AttributeFloats(kAttribSlot, 1, sizeof(SkinnedVertex), offsetof(SkinnedVertex, slot));
    glBindVertexArray(0);
    return result;
}

void GpuMesh::UpdateVertices(std::span<const Vertex> vertices, const Bounds& newBounds) {
    // glBufferSubData cannot grow the storage, hence the cap: given 120 vertices for a mesh
    // uploaded with 100, the first 100 are written. Given 80, the last 20 keep their old values.
    const size_t count = std::min<size_t>(vertices.size(), vertexCount);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices.data());
    box = newBounds;
}

void GpuMesh::Draw() const {
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr);
}

SpriteBuffer::SpriteBuffer(SpriteBuffer&& other) noexcept
    : vao(std::exchange(other.vao, 0)),
      vertexBuffer(std::exchange(other.vertexBuffer, 0)),
      indexBuffer(std::exchange(other.indexBuffer, 0)) {}

SpriteBuffer& SpriteBuffer::operator=(SpriteBuffer&& other) noexcept {
    if (this != &other) {
        Release();
        vao = std::exchange(other.vao, 0);
        vertexBuffer = std::exchange(other.vertexBuffer, 0);
        indexBuffer = std::exchange(other.indexBuffer, 0);
    }
    return *this;
}

SpriteBuffer::~SpriteBuffer() { Release(); }

void SpriteBuffer::Release() { DeleteBuffers(vao, vertexBuffer, indexBuffer); }

// The layout can be set before there is storage because it refers to the buffer by name and
// offset. Upload replaces the storage under the same name, so the layout stays good.
SpriteBuffer SpriteBuffer::Create() {
    SpriteBuffer result;
    glGenVertexArrays(1, &result.vao);
    glBindVertexArray(result.vao);
    glGenBuffers(1, &result.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, result.vertexBuffer);
    glGenBuffers(1, &result.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, result.indexBuffer);
    AttributeFloats(kAttribPosition, 3, sizeof(SpriteVertex), offsetof(SpriteVertex, position));
    AttributeFloats(kAttribUv, 2, sizeof(SpriteVertex), offsetof(SpriteVertex, uv));
    AttributeFloats(kAttribColor, 4, sizeof(SpriteVertex), offsetof(SpriteVertex, color));
    glBindVertexArray(0);
    return result;
}

void SpriteBuffer::Upload(std::span<const SpriteVertex> vertices, std::span<const uint32_t> indices) {
    // Binding the vertex array also brings back its index buffer, which the second glBufferData
    // below fills.
    glBindVertexArray(vao);
    // Orphaning the old storage lets the driver keep drawing from it while the new data goes in.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(0);
}

void SpriteBuffer::Draw(size_t first, size_t count) const {
    glBindVertexArray(vao);
    // GL wants the start in bytes: `first` = 6 begins 24 bytes in, at the third triangle.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(uint32_t)));
}

}  // namespace ls
