/*
 * Turns a list of draw items into instanced draw calls. Grouping reorders the item pointers so
 * that those of one batch lie side by side, and lists the runs. The instances must be uploaded in
 * that same order, since a run's `first` and `count` index both lists. Drawing then points the
 * mesh's vertex array at the run's part of the instance buffer and issues one call.
 */
#include "engine/render/instanced_draws.h"

#include <cstddef>
#include <glm/matrix.hpp>
#include <utility>

#include "engine/render/forward_renderer.h"
#include "engine/render/gpu_mesh.h"

namespace ls {

Instance InstanceOf(const DrawItem& item) {
    Instance instance;
    instance.model = item.model;
    // The inverse transpose keeps normals at right angles to the surface under uneven scaling: a
    // scale of (2, 1, 1) multiplies a normal's x by 0.5.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    for (int c = 0; c < 3; ++c) instance.normalMatrix[c] = Vec4(normal[c], 0.0f);
    const Color& color = item.material.color;
    instance.color = Vec4(color.r, color.g, color.b, color.a);
    // An outlined item gets z = 0, so it takes `color` instead of its row's slot colours.
    instance.skin = Vec4(static_cast<float>(item.jointRow), item.outlineWidth,
                         item.outlineWidth > 0.0f ? 0.0f : 1.0f, 0.0f);
    return instance;
}

bool SameBatch(const DrawItem& a, const DrawItem& b, bool meshOnly) {
    if (a.mesh != b.mesh) return false;
    if (meshOnly) return true;
    // Colour, joint row and outline width are not compared, because each instance carries its own.
    const DrawMaterial& x = a.material;
    const DrawMaterial& y = b.material;
    return x.mainTexture == y.mainTexture && x.lit == y.lit && x.textureScale == y.textureScale &&
           x.textureOffset == y.textureOffset;
}

void DrawBatcher::Group(std::vector<const DrawItem*>& order, bool merge, bool meshOnly) {
    runList.clear();
    if (!merge) {
        for (size_t i = 0; i < order.size(); ++i) runList.push_back(DrawRun{static_cast<uint32_t>(i), 1});
        return;
    }
    // Each item's batch, numbered in the order of the batches' first items; then a counting sort, which
    // keeps the order inside a batch.
    firsts.clear();
    batchOf.clear();
    for (const DrawItem* item : order) {
        // A linear search, so the cost grows with items times batches. Items A B A get the batch
        // numbers 0, 1, 0.
        uint32_t batch = 0;
        while (batch < firsts.size() && !SameBatch(*firsts[batch], *item, meshOnly)) ++batch;
        if (batch == firsts.size()) {
            firsts.push_back(item);
            runList.push_back(DrawRun{0, 0});
        }
        ++runList[batch].count;
        batchOf.push_back(batch);
    }
    uint32_t start = 0;
    for (DrawRun& run : runList) {
        run.first = start;
        start += run.count;
        // The count restarts at 0 to serve as the write position inside the run, and the loop
        // below brings it back to its total. For A B A the runs start at 0 and 2, which gives A A
        // B.
        run.count = 0;
    }
    scratch.resize(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        DrawRun& run = runList[batchOf[i]];
        scratch[run.first + run.count++] = order[i];
    }
    // The old list's storage becomes the scratch space of the next call.
    std::swap(order, scratch);
}

InstanceBuffer::InstanceBuffer(InstanceBuffer&& other) noexcept : buffer(std::exchange(other.buffer, 0)) {}

InstanceBuffer& InstanceBuffer::operator=(InstanceBuffer&& other) noexcept {
    if (this != &other) {
        if (buffer != 0) glDeleteBuffers(1, &buffer);
        buffer = std::exchange(other.buffer, 0);
    }
    return *this;
}

InstanceBuffer::~InstanceBuffer() {
    if (buffer != 0) glDeleteBuffers(1, &buffer);
}

InstanceBuffer InstanceBuffer::Create() {
    InstanceBuffer result;
    glGenBuffers(1, &result.buffer);
    return result;
}

void InstanceBuffer::Upload(std::span<const Instance> instances) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size_bytes()), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size_bytes()), instances.data());
}

void InstanceBuffer::Draw(const GpuMesh& mesh, size_t first, size_t count) const {
    if (count == 0 || !mesh.valid()) return;
    mesh.BindVertexArray();
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Instanced arrays have no base instance in GL 3.3 and GLES 3.0: the attributes start at the run.
    const size_t base = first * sizeof(Instance);
    // These settings are kept in the mesh's vertex array object, so they are written again for
    // each run.
    const auto attribute = [&](GLuint location, int floats, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offset));
        glVertexAttribDivisor(location, 1);
    };
    for (GLuint c = 0; c < 4; ++c)
        attribute(kAttribModel + c, 4, offsetof(Instance, model) + c * sizeof(Vec4));
    // A matrix takes one location a column, here 12 to 14; reading three floats skips the unused
    // w.
    for (GLuint c = 0; c < 3; ++c)
        attribute(kAttribNormalMatrix + c, 3, offsetof(Instance, normalMatrix) + c * sizeof(Vec4));
    attribute(kAttribInstanceColor, 4, offsetof(Instance, color));
    attribute(kAttribSkin, 4, offsetof(Instance, skin));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.triangleCount() * 3), GL_UNSIGNED_INT,
                            nullptr, static_cast<GLsizei>(count));
}

}  // namespace ls
