#include "engine/render/worn_draws.h"

#include <cmath>

#include "engine/math/scalar.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace ls {

namespace {

// Pieces of fewer triangles than this throw no shadow in the distance version.
constexpr std::size_t kSmallPieceTriangles = 40;

uint64_t Key(HandleId id) { return (static_cast<uint64_t>(id.generation) << 32) | id.index; }

// The height a person of 1.8 m shows at in `camera`, in pixels.
float ShownHeight(const Camera& camera, const Vec3& at, int screenHeight) {
    const float distance = Distance(camera.transform().position(), at);
    const float span = 2.0f * distance * std::tan(camera.fieldOfView * kDeg2Rad * 0.5f);
    return span > 1e-4f ? 1.8f / span * static_cast<float>(screenHeight) : 1e9f;
}

// Writes `vertices` into the buffer, uploading it with `indices` (turned round for a shell) the first time.
void Store(auto& buffer, const std::vector<uint32_t>& indices, bool turned, const Bounds& bounds) {
    if (!buffer.uploaded || !buffer.mesh.valid()) {
        MeshData shape;
        shape.vertices = buffer.vertices;
        shape.indices = indices;
        if (turned)
            for (std::size_t t = 0; t + 2 < shape.indices.size(); t += 3)
                std::swap(shape.indices[t + 1], shape.indices[t + 2]);
        buffer.mesh = GpuMesh::Upload(shape, true);
        buffer.uploaded = true;
    } else {
        buffer.mesh.UpdateVertices(buffer.vertices, bounds);
    }
}

}  // namespace

void WornDraws::Gather(SkinnedMeshRenderer& worn, const DrawItem& base, const DrawPoses* poses, const Camera* main,
                       int screenHeight, long frame, std::vector<DrawItem>& items) {
    const Dressing& dressing = *worn.dressing();
    const std::size_t pieces = dressing.pieces.size();
    if (pieces == 0) return;
    Entry& entry = entries[Key(worn.id())];
    entry.lastFrame = frame;
    entry.near.resize(pieces);
    entry.far.resize(pieces);
    const bool outlined = worn.outline.width > 0.0f;
    if (outlined) entry.shell.resize(pieces);
    else entry.shell.clear();
    const bool far = main && ShownHeight(*main, worn.transform().position(), screenHeight) < kNearDetailPixels;
    worn.PoseJoints(poses);
    for (std::size_t i = 0; i < pieces; ++i) {
        const SkinnedPiece& piece = dressing.pieces[i];
        if (far && piece.lodIndices.empty()) continue;
        auto& buffer = far ? entry.far[i] : entry.near[i];
        Bounds bounds;
        worn.DeformPiece(i, buffer.vertices, bounds);
        Store(buffer, far ? piece.lodIndices : piece.mesh.indices, false, bounds);
        DrawItem item = base;
        item.material.color = worn.PieceColor(i);
        item.mesh = &buffer.mesh;
        // Far away the small pieces' shadows (shoes, a badge, a cap's band) cover no pixel of their own.
        if (far && piece.lodIndices.size() < kSmallPieceTriangles * 3) item.castShadows = false;
        items.push_back(item);
        if (!outlined) continue;
        // The outline: the piece pushed out along its normals, its triangles turned round so that only
        // the far side of the shell draws, round the silhouette.
        auto& shell = entry.shell[i];
        shell.vertices = buffer.vertices;
        for (Vertex& v : shell.vertices) v.position += v.normal * worn.outline.width;
        const Vec3 grown(worn.outline.width);
        Store(shell, piece.mesh.indices, true, Bounds{bounds.min - grown, bounds.max + grown});
        DrawItem rim = base;
        rim.material = DrawMaterial{};
        rim.material.color = worn.outline.color;
        rim.material.lit = false;
        rim.castShadows = false;
        rim.mesh = &shell.mesh;
        items.push_back(rim);
    }
}

void WornDraws::Sweep(long frame) {
    std::erase_if(entries, [frame](const auto& entry) { return entry.second.lastFrame != frame; });
}

}  // namespace ls
