#include "engine/render/worn_draws.h"

#include <cmath>

#include "engine/math/scalar.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/render/joint_palette.h"
#include "engine/render/mesh_renderer.h"

namespace ls {

namespace {


GpuMesh UploadPiece(const SkinnedPiece& piece, const std::vector<uint32_t>& indices, bool turned) {
    MeshData shape;
    shape.vertices = piece.mesh.vertices;
    shape.indices = indices;
    if (turned)
        for (std::size_t t = 0; t + 2 < shape.indices.size(); t += 3) std::swap(shape.indices[t + 1], shape.indices[t + 2]);
    return GpuMesh::UploadSkinned(shape, piece.influences);
}

// The box round `box` moved by `m`.
Bounds Moved(const Bounds& box, const Mat4& m) {
    Bounds out;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                     (corner & 4) ? box.max.z : box.min.z);
        const Vec3 q = Vec3(m * Vec4(p, 1.0f));
        if (corner == 0) out = Bounds{q, q};
        out.min = glm::min(out.min, q);
        out.max = glm::max(out.max, q);
    }
    return out;
}

}  // namespace

bool DrawsDistanceVersion(const Camera* main, const Vec3& at, int screenHeight) {
    if (main == nullptr) return false;
    // The height a person of 1.8 m shows at, in pixels.
    const float distance = Distance(main->transform().position(), at);
    const float span = 2.0f * distance * std::tan(main->fieldOfView * kDeg2Rad * 0.5f);
    return span > 1e-4f && 1.8f / span * static_cast<float>(screenHeight) < kNearDetailPixels;
}

WornDraws::Uploaded& WornDraws::UploadedFor(const std::shared_ptr<const Dressing>& dressing) {
    Uploaded& entry = dressings[dressing.get()];
    if (entry.dressing) return entry;
    entry.dressing = dressing;
    const std::size_t pieces = dressing->pieces.size();
    entry.near.resize(pieces);
    entry.far.resize(pieces);
    entry.shell.resize(pieces);
    entry.jointBoxes.assign(kMaxModelJoints, Bounds{});
    entry.moves.assign(kMaxModelJoints, false);
    for (std::size_t i = 0; i < pieces; ++i) {
        const SkinnedPiece& piece = dressing->pieces[i];
        entry.near[i] = UploadPiece(piece, piece.mesh.indices, false);
        if (!piece.lodIndices.empty()) entry.far[i] = UploadPiece(piece, piece.lodIndices, false);
        for (std::size_t v = 0; v < piece.mesh.vertices.size(); ++v) {
            const JointInfluence& influence = piece.influences[v];
            std::size_t strongest = 0;
            for (std::size_t k = 1; k < 4; ++k)
                if (influence.weight[static_cast<int>(k)] > influence.weight[static_cast<int>(strongest)]) strongest = k;
            const std::size_t joint = influence.joint[strongest];
            const Vec3 p = piece.mesh.vertices[v].position;
            Bounds& box = entry.jointBoxes[joint];
            if (!entry.moves[joint]) box = Bounds{p, p};
            box.min = glm::min(box.min, p);
            box.max = glm::max(box.max, p);
            entry.moves[joint] = true;
        }
    }
    return entry;
}

void WornDraws::Gather(SkinnedMeshRenderer& worn, const DrawItem& base, const DrawPoses* poses, const Camera* main,
                       int screenHeight, long frame, std::vector<DrawItem>& items) {
    const std::shared_ptr<const Dressing>& dressing = worn.sharedDressing();
    const std::size_t pieces = dressing->pieces.size();
    if (pieces == 0 || palette.size() / kJointPaletteWidth >= kMaxPosedPeople) return;
    Uploaded& uploaded = UploadedFor(dressing);
    uploaded.lastFrame = frame;

    // The person's row of the palette, and the box round the posed body (a vertex lies between the
    // joints that move it, so the boxes of each joint's vertices, moved by that joint, hold it).
    worn.PoseJoints(poses);
    const std::vector<Mat4>& joints = worn.jointMatrices();
    const int row = static_cast<int>(palette.size() / kJointPaletteWidth);
    palette.resize(palette.size() + kJointPaletteWidth, Vec4(0.0f));
    Vec4* texels = palette.data() + static_cast<std::size_t>(row) * kJointPaletteWidth;
    Bounds posed;
    bool any = false;
    for (std::size_t j = 0; j < joints.size() && j < kMaxModelJoints; ++j) {
        PutJoint(joints[j], texels + j * 3);
        if (!uploaded.moves[j]) continue;
        const Bounds box = Moved(uploaded.jointBoxes[j], joints[j]);
        posed = any ? Bounds{glm::min(posed.min, box.min), glm::max(posed.max, box.max)} : box;
        any = true;
    }
    const Vec3 grown(0.05f + worn.outline.width);
    posed = Bounds{posed.min - grown, posed.max + grown};

    const bool far = DrawsDistanceVersion(main, worn.transform().position(), screenHeight);
    const bool outlined = worn.outline.width > 0.0f;
    for (std::size_t i = 0; i < pieces; ++i) {
        const SkinnedPiece& piece = dressing->pieces[i];
        if (far && piece.lodIndices.empty()) continue;
        DrawItem item = base;
        item.material.color = worn.PieceColor(i);
        item.mesh = far ? &uploaded.far[i] : &uploaded.near[i];
        item.jointRow = row;
        item.posedBounds = posed;
        // Far away the small pieces' shadows (shoes, a badge, a cap's band) cover no pixel of their own.
        if (far && piece.lodIndices.size() < kSmallPieceTriangles * 3) item.castShadows = false;
        items.push_back(item);
        if (!outlined) continue;
        // The outline: the piece pushed out along its normals, its triangles turned round so that only
        // the far side of the shell draws, round the silhouette.
        if (!uploaded.shell[i].valid()) uploaded.shell[i] = UploadPiece(piece, piece.mesh.indices, true);
        DrawItem rim = item;
        rim.material = DrawMaterial{};
        rim.material.color = worn.outline.color;
        rim.material.lit = false;
        rim.castShadows = false;
        rim.mesh = &uploaded.shell[i];
        rim.outlineWidth = worn.outline.width;
        items.push_back(rim);
    }
}

void WornDraws::Sweep(long frame) {
    std::erase_if(dressings, [frame](const auto& entry) { return entry.second.lastFrame != frame; });
}

}  // namespace ls
