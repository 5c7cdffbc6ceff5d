#include "engine/render/worn_draws.h"

#include <algorithm>
#include <cmath>

#include "engine/math/scalar.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/render/joint_palette.h"
#include "engine/render/mesh_renderer.h"

namespace ls {

namespace {

// The pieces of `dressing` as one mesh, with `indices` (each piece's own) or, `lod`, their distance
// versions, turned round for a shell.
GpuMesh UploadDressing(const Dressing& dressing, bool lod, bool turned) {
    MeshData shape;
    std::vector<SkinnedVertex> skin;
    for (std::size_t i = 0; i < dressing.pieces.size(); ++i) {
        const SkinnedPiece& piece = dressing.pieces[i];
        const auto first = static_cast<uint32_t>(shape.vertices.size());
        shape.vertices.insert(shape.vertices.end(), piece.mesh.vertices.begin(), piece.mesh.vertices.end());
        // A model holds at most kMaxModelSlots materials; a piece without one shares the last colour.
        const auto slot = static_cast<float>(std::min(i, kMaxModelSlots - 1));
        for (const JointInfluence& influence : piece.influences)
            skin.push_back(SkinnedVertex{influence.joint, influence.weight, slot});
        for (uint32_t index : lod ? piece.lodIndices : piece.mesh.indices)
            shape.indices.push_back(first + index);
    }
    if (turned)
        for (std::size_t t = 0; t + 2 < shape.indices.size(); t += 3)
            std::swap(shape.indices[t + 1], shape.indices[t + 2]);
    return GpuMesh::UploadSkinned(shape, skin);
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
    entry.near = UploadDressing(*dressing, false, false);
    entry.far = UploadDressing(*dressing, true, false);
    entry.jointBoxes.assign(kMaxModelJoints, Bounds{});
    entry.moves.assign(kMaxModelJoints, false);
    for (const SkinnedPiece& piece : dressing->pieces) {
        for (std::size_t v = 0; v < piece.mesh.vertices.size(); ++v) {
            const JointInfluence& influence = piece.influences[v];
            int strongest = 0;
            for (int k = 1; k < 4; ++k)
                if (influence.weight[k] > influence.weight[strongest]) strongest = k;
            const std::size_t joint = influence.joint[static_cast<std::size_t>(strongest)];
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

void WornDraws::Gather(SkinnedMeshRenderer& worn, const DrawItem& base, const DrawPoses* poses,
                       const Camera* main, int screenHeight, long frame, std::vector<DrawItem>& items) {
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
    // The slots' colours; a person with a see-through one is drawn with the see-through surfaces.
    float opacity = 1.0f;
    for (std::size_t i = 0; i < pieces && i < kMaxModelSlots; ++i) {
        const Color c = worn.PieceColor(i);
        texels[kSlotColorTexel + i] = Vec4(c.r, c.g, c.b, c.a);
        opacity = std::min(opacity, c.a);
    }

    const bool far = DrawsDistanceVersion(main, worn.transform().position(), screenHeight);
    DrawItem item = base;
    item.material.color = Color{1.0f, 1.0f, 1.0f, opacity};
    item.mesh = far ? &uploaded.far : &uploaded.near;
    item.jointRow = row;
    item.posedBounds = posed;
    items.push_back(item);
    if (worn.outline.width <= 0.0f) return;
    // The outline: the body pushed out along its normals, its triangles turned round so that only the far
    // side of the shell draws, round the silhouette.
    if (!uploaded.shell.valid()) uploaded.shell = UploadDressing(*dressing, false, true);
    DrawItem rim = item;
    rim.material = DrawMaterial{};
    rim.material.color = worn.outline.color;
    rim.material.lit = false;
    rim.castShadows = false;
    rim.mesh = &uploaded.shell;
    rim.outlineWidth = worn.outline.width;
    items.push_back(rim);
}

void WornDraws::Sweep(long frame) {
    std::erase_if(dressings, [frame](const auto& entry) { return entry.second.lastFrame != frame; });
}

}  // namespace ls
