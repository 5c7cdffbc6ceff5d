/*
 * Chooses which mesh a renderer draws and, for skinned ones, works out on the CPU how its bones or
 * joints bend it. Binding stores, for a bone or joint, the matrix from mesh space into its rest
 * space; posing multiplies that by its current world matrix, and deforming blends the products per
 * vertex. Plain bones go through Bind and Deform, a worn model through BindModel, PoseJoints and
 * DeformPiece, and both paths share bindPoses, restWorld and skinScratch. A worn model needs
 * dressing() and then PoseJoints to have run before its pieces are coloured or deformed.
 */
#include "engine/render/mesh_renderer.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <limits>

#include "engine/core/application.h"
#include "engine/core/draw_poses.h"
#include "engine/core/game_object.h"
#include "engine/render/render_system.h"

namespace ls {

void Renderer::OnEnable() { Application::Current().GetSubsystem<RenderSystem>().Add(*this); }
void Renderer::OnDisable() { Application::Current().GetSubsystem<RenderSystem>().Remove(*this); }
void Renderer::DescribeRenderer(Schema& s) {
    s.Field("material", material).Field("castShadows", castShadows);
}

void MeshFilter::Describe(Schema& s) { s.Field("mesh", mesh).Field("model", model).Field("part", part); }

// A part found by name but without a rigidMesh counts as not found, so callers can use rigidMesh
// of a non-null result unchecked.
const SkinnedPart* MeshFilter::modelPart() const {
    const SkinnedPart* found = model ? model->FindPart(part) : nullptr;
    return found && found->rigidMesh ? found : nullptr;
}

std::shared_ptr<const MeshData> MeshFilter::sharedMesh() const {
    if (customMesh) return customMesh;
    if (model) {
        const SkinnedPart* found = modelPart();
        return found ? found->rigidMesh : nullptr;
    }
    return PrimitiveMesh(mesh);
}

void MeshFilter::SetMesh(std::shared_ptr<const MeshData> custom) { customMesh = std::move(custom); }

void MeshRenderer::Describe(Schema& s) { DescribeRenderer(s); }

std::shared_ptr<const MeshData> MeshRenderer::sharedMesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

void SlotSource::Describe(Schema& s) { s.Field("slot", slot).Field("renderer", renderer); }

void SkinnedMeshRenderer::Describe(Schema& s) {
    s.Field("mesh", mesh).Field("bones", bones).Field("model", model).Field("outfit", outfit);
    s.Field("colors", colors).Field("colorsFrom", colorsFrom);
    DescribeRenderer(s);
    s.Operation("Bind", &SkinnedMeshRenderer::Bind);
}

void SkinnedMeshRenderer::OnCreate() { Bind(); }

std::shared_ptr<const MeshData> SkinnedMeshRenderer::sharedMesh() const {
    return customMesh ? customMesh : PrimitiveMesh(mesh);
}

void SkinnedMeshRenderer::SetMesh(std::shared_ptr<const MeshData> custom) {
    customMesh = std::move(custom);
    // Makes the next Deform bind again even when the same mesh is set twice, which its pointer
    // comparison would not notice.
    boundMesh.reset();
}

void SkinnedMeshRenderer::Bind() {
    if (model) {
        BindModel();
        return;
    }
    boundMesh = sharedMesh();
    const Mat4& meshToWorld = transform().localToWorld();
    bindPoses.assign(bones.size(), Mat4(1.0f));
    // A missing bone keeps the mesh's own matrix as its rest, so its bind pose comes out as the
    // identity and its vertices stay where they were at binding.
    restWorld.assign(bones.size(), meshToWorld);
    std::vector<Vec3> bonePositions(bones.size(), Vec3(meshToWorld[3]));
    for (size_t b = 0; b < bones.size(); ++b) {
        if (GameObject* bone = bones[b].Get()) {
            restWorld[b] = bone->transform().localToWorld();
            bonePositions[b] = bone->transform().position();
        }
        // Multiplied by the bone's current world matrix this gives mesh space to world. While the
        // bone rests, the product is just meshToWorld; afterwards the bone alone moves the vertex,
        // not this object's transform.
        bindPoses[b] = glm::inverse(restWorld[b]) * meshToWorld;
    }

    influences.assign(boundMesh->vertices.size(), Influence{});
    for (size_t v = 0; v < influences.size() && !bones.empty(); ++v) {
        // Distances are measured in world space, so the scale of the object and its bones counts.
        const Vec3 p = Vec3(meshToWorld * Vec4(boundMesh->vertices[v].position, 1.0f));
        // The two nearest bones, weighted by inverse squared distance.
        uint32_t best[2] = {0, 0};
        float bestDistance[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        for (uint32_t b = 0; b < bones.size(); ++b) {
            const Vec3 d = p - bonePositions[b];
            const float distance = glm::dot(d, d);
            if (distance < bestDistance[0]) {
                // The former nearest bone moves down to second place before it is overwritten. On
                // a tie the bone listed earlier keeps its place.
                best[1] = best[0];
                bestDistance[1] = bestDistance[0];
                best[0] = b;
                bestDistance[0] = distance;
            } else if (distance < bestDistance[1]) {
                best[1] = b;
                bestDistance[1] = distance;
            }
        }
        Influence& in = influences[v];
        in.bone[0] = best[0];
        in.bone[1] = bones.size() > 1 ? best[1] : best[0];
        // The small term avoids dividing by zero when a vertex sits on a bone. At 0.1 m and 0.2 m
        // the squares are 0.01 and 0.04, giving about 99.0 and 24.9, so the weights become about
        // 0.8 and 0.2. A lone bone gets w1 = 0 and thus the full weight.
        const float w0 = 1.0f / (bestDistance[0] + 1e-4f);
        const float w1 = bones.size() > 1 ? 1.0f / (bestDistance[1] + 1e-4f) : 0.0f;
        in.weight[0] = w0 / (w0 + w1);
        in.weight[1] = w1 / (w0 + w1);
    }
}

void SkinnedMeshRenderer::Deform(std::vector<Vertex>& out, Bounds& bounds, const DrawPoses* poses) {
    // Influences are indexed by vertex and bone, so both must match what was bound. Bones are
    // compared by count alone: exchanging one for another keeps the old rest pose until Bind is
    // called.
    if (!boundMesh || boundMesh != sharedMesh() || bindPoses.size() != bones.size()) Bind();
    skinScratch.resize(bones.size());
    for (size_t b = 0; b < bones.size(); ++b) {
        const GameObject* bone = bones[b].Get();
        const Mat4 boneWorld = !bone   ? restWorld[b]
                               : poses ? poses->DrawMatrix(bone->transform())
                                       : bone->transform().localToWorld();
        skinScratch[b] = boneWorld * bindPoses[b];
    }
    const Mat4 rigid = poses ? poses->DrawMatrix(transform()) : transform().localToWorld();
    const std::vector<Vertex>& source = boundMesh->vertices;
    out.resize(source.size());
    for (size_t v = 0; v < source.size(); ++v) {
        const Vertex& in = source[v];
        Mat4 m = rigid;
        if (!bones.empty()) {
            const Influence& inf = influences[v];
            m = skinScratch[inf.bone[0]] * inf.weight[0] + skinScratch[inf.bone[1]] * inf.weight[1];
        }
        out[v].position = Vec3(m * Vec4(in.position, 1.0f));
        const Vec3 n = glm::mat3(m) * in.normal;
        const float length = glm::length(n);
        // Blending matrices that turn opposite ways can shrink the normal to nearly nothing; the
        // rest normal then stands in rather than dividing by zero.
        out[v].normal = length > 1e-6f ? n / length : in.normal;
        out[v].uv = in.uv;
        // Starts the box at the first vertex, so that the origin or the caller's old box does not
        // widen it.
        if (v == 0) bounds = Bounds{out[v].position, out[v].position};
        bounds.min = glm::min(bounds.min, out[v].position);
        bounds.max = glm::max(bounds.max, out[v].position);
    }
    if (source.empty()) bounds = Bounds{};
}

namespace {

// Searches depth first, `from` itself included, and returns the first match, so among objects of
// the same name the earliest in that order wins.
GameObject* FindNamed(Transform& from, const std::string& name) {
    if (from.gameObject().name() == name) return &from.gameObject();
    for (Transform* child : from.children())
        if (GameObject* found = FindNamed(*child, name)) return found;
    return nullptr;
}

const Color kPlainWhite{};

}  // namespace

const Dressing* SkinnedMeshRenderer::dressing() {
    static const std::vector<std::string> kNothing;
    if (!model) return nullptr;
    // The dressing is looked up again only when it was cleared or the outfit is a different
    // object. wornOutfit is kept in step because PieceColor reads its colours.
    if (!worn || wornOutfit != outfit.Get()) {
        wornOutfit = outfit.Get();
        worn = DressingFor(model.shared(), wornOutfit ? wornOutfit->parts : kNothing);
    }
    return worn.get();
}

// Returns a reference to the member, which changes when the outfit does; copy the pointer to hold
// on to one dressing.
const std::shared_ptr<const Dressing>& SkinnedMeshRenderer::sharedDressing() {
    dressing();
    return worn;
}

void SkinnedMeshRenderer::BindModel() {
    Transform& character = transform().parent() ? *transform().parent() : transform();
    const Mat4& meshToWorld = transform().localToWorld();
    // Kept in the order of the model's joints, because the pieces' influences index the matrices
    // by that order. A joint with no object of its name stays a null handle and holds its rest
    // place.
    joints.assign(model->joints.size(), Handle<GameObject>());
    bindPoses.assign(model->joints.size(), Mat4(1.0f));
    restWorld.assign(model->joints.size(), meshToWorld);
    for (std::size_t j = 0; j < model->joints.size(); ++j) {
        if (GameObject* joint = FindNamed(character, model->joints[j])) {
            joints[j] = Handle<GameObject>(joint);
            restWorld[j] = joint->transform().localToWorld();
        }
        bindPoses[j] = glm::inverse(restWorld[j]) * meshToWorld;
    }
}

// Needs a dressing, so call dressing() first. A source whose renderer is gone or still plain white
// is passed over, and a later source for the same slot may still supply the colour; white listed
// in `colors` does apply.
Color SkinnedMeshRenderer::PieceColor(std::size_t index) const {
    const SkinnedPiece& piece = worn->pieces[index];
    for (const SlotSource& source : colorsFrom)
        if (source.slot == piece.slot)
            if (const Renderer* from = source.renderer.Get(); from && !(from->material.color == kPlainWhite))
                return from->material.color;
    for (const SlotColor& c : colors)
        if (c.slot == piece.slot) return c.color;
    if (wornOutfit)
        for (const SlotColor& c : wornOutfit->colors)
            if (c.slot == piece.slot) return c.color;
    return piece.color;
}

void SkinnedMeshRenderer::PoseJoints(const DrawPoses* poses) {
    if (!dressing()) return;
    // Catches a model with a different number of joints than was bound, such as one set after
    // creation.
    if (bindPoses.size() != model->joints.size()) BindModel();
    skinScratch.resize(joints.size());
    for (std::size_t j = 0; j < joints.size(); ++j) {
        const GameObject* joint = joints[j].Get();
        const Mat4 jointWorld = !joint  ? restWorld[j]
                                : poses ? poses->DrawMatrix(joint->transform())
                                        : joint->transform().localToWorld();
        skinScratch[j] = jointWorld * bindPoses[j];
    }
}

// Reads the matrices PoseJoints left in skinScratch, so it writes the pose of the last such call.
void SkinnedMeshRenderer::DeformPiece(std::size_t index, std::vector<Vertex>& out, Bounds& bounds) const {
    const SkinnedPiece& piece = worn->pieces[index];
    const std::vector<Vertex>& source = piece.mesh.vertices;
    out.resize(source.size());
    bounds = Bounds{};
    for (std::size_t v = 0; v < source.size(); ++v) {
        const JointInfluence& influence = piece.influences[v];
        // The first influence is applied whatever its weight, so its joint index must be valid;
        // the other three are read only when they weigh something. With weights 0.7, 0.3, 0 and 0
        // just two matrices are blended.
        Mat4 m = skinScratch[influence.joint[0]] * influence.weight[0];
        for (int k = 1; k < 4; ++k)
            if (influence.weight[k] > 0.0f)
                m += skinScratch[influence.joint[static_cast<std::size_t>(k)]] * influence.weight[k];
        out[v].position = Vec3(m * Vec4(source[v].position, 1.0f));
        const Vec3 n = glm::mat3(m) * source[v].normal;
        const float length = glm::length(n);
        out[v].normal = length > 1e-6f ? n / length : source[v].normal;
        out[v].uv = source[v].uv;
        if (v == 0) bounds = Bounds{out[v].position, out[v].position};
        bounds.min = glm::min(bounds.min, out[v].position);
        bounds.max = glm::max(bounds.max, out[v].position);
    }
}

// This renderer keeps its own model and colorsFrom. Clearing `worn` leaves no pieces until
// dressing() runs again, so call that before PieceColor or DeformPiece.
void SkinnedMeshRenderer::DressLike(const SkinnedMeshRenderer& other) {
    outfit = other.outfit;
    colors = other.colors;
    worn.reset();
}

}  // namespace ls
