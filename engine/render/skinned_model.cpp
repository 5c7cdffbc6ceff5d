/*
 * Loads a .glb into a SkinnedModel: the joint names of its skins are gathered into one list first,
 * then each node with a mesh becomes a part and each primitive of that mesh a piece. Reader checks
 * accessors and unpacks them into plain float or integer arrays. ReadPiece builds mirrored
 * vertices, joint influences and triangles from those arrays, then has MakeLod thin the triangles.
 * A part without a skin also gets its pieces merged into one mesh. Data that breaks a rule ends
 * the load with a ContentError, so the caller gets a whole model or none.
 */
#include "engine/render/skinned_model.h"

#include <meshoptimizer.h>

#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <unordered_map>

// glTF text is parsed with the nlohmann-json the engine already uses; the models carry no pictures.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include "engine/core/asset_loader.h"
#include "engine/core/content_error.h"

namespace ls {

namespace {

// An LOD keeps about this share of a piece's triangles, within this error (a share of the piece's size);
// a piece smaller than kLodSmallest across (an eye, the lips) is left out of it.
constexpr float kLodShare = 0.25f;
constexpr float kLodError = 0.05f;
constexpr float kLodSmallest = 0.12f;

// Unpacks accessors of one model, with `where` put before each error message. Floats and Integers
// share Walk, which finds the bytes, and differ only in how they convert a component.
class Reader {
  public:
    Reader(const tinygltf::Model& model, std::string where) : model(model), where(std::move(where)) {}

    [[noreturn]] void Fail(const std::string& what) const { throw ContentError(where + ": " + what); }

    /// The accessor's elements as floats, `width` a element (normalised integers read as 0..1).
    std::vector<float> Floats(int index, int width, const char* what) const {
        const tinygltf::Accessor& accessor = Accessor(index, what);
        if (tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type)) != width)
            Fail(std::string(what) + ": expected " + std::to_string(width) + " components an element");
        std::vector<float> out(accessor.count * static_cast<std::size_t>(width));
        Walk(accessor, what, [&](std::size_t element, int component, const unsigned char* p) {
            float v = 0.0f;
            switch (accessor.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    std::memcpy(&v, p, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    // The full range maps to 0..1: byte 255 gives 1.0 and byte 51 gives 0.2.
                    v = *p / 255.0f;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    // Copied rather than read through a cast pointer, since the bytes in the
                    // buffer need not be aligned for the type.
                    std::memcpy(&s, p, 2);
                    v = s / 65535.0f;
                    break;
                }
                default:
                    Fail(std::string(what) + ": unsupported component type");
            }
            // Stops infinities as well as NaN here, before they can spread into bounds, normals or
            // weights.
            if (!std::isfinite(v)) Fail(std::string(what) + ": a value that is not a number");
            out[element * static_cast<std::size_t>(width) + static_cast<std::size_t>(component)] = v;
        });
        return out;
    }

    /// The accessor's elements as unsigned integers.
    std::vector<uint32_t> Integers(int index, int width, const char* what) const {
        const tinygltf::Accessor& accessor = Accessor(index, what);
        if (tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type)) != width)
            Fail(std::string(what) + ": expected " + std::to_string(width) + " components an element");
        std::vector<uint32_t> out(accessor.count * static_cast<std::size_t>(width));
        Walk(accessor, what, [&](std::size_t element, int component, const unsigned char* p) {
            uint32_t v = 0;
            switch (accessor.componentType) {
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    v = *p;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, p, 2);
                    v = s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                    std::memcpy(&v, p, 4);
                    break;
                // Floats and signed types end here, so joint numbers and indices need no check for
                // negative values later.
                default:
                    Fail(std::string(what) + ": expected unsigned integers");
            }
            out[element * static_cast<std::size_t>(width) + static_cast<std::size_t>(component)] = v;
        });
        return out;
    }

  private:
    const tinygltf::Accessor& Accessor(int index, const char* what) const {
        if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size())
            Fail(std::string(what) + ": no such accessor");
        const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
        // A sparse accessor keeps replacement values apart from its buffer view; Walk reads the
        // view alone and would miss them.
        if (accessor.sparse.isSparse) Fail(std::string(what) + ": sparse accessors are not read");
        return accessor;
    }

    // Calls `visit(element, component, bytes)` for each component in order. The whole range is
    // checked before the first call, so visitors may read their component without a check of their
    // own.
    template <class Visit>
    void Walk(const tinygltf::Accessor& accessor, const char* what, Visit&& visit) const {
        if (accessor.bufferView < 0 ||
            static_cast<std::size_t>(accessor.bufferView) >= model.bufferViews.size())
            Fail(std::string(what) + ": no buffer view");
        const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size())
            Fail(std::string(what) + ": no buffer");
        const std::vector<unsigned char>& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
        const int componentSize =
            tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
        const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
        if (componentSize <= 0 || components <= 0) Fail(std::string(what) + ": unknown element type");
        const std::size_t elementSize = static_cast<std::size_t>(componentSize * components);
        // A stride of 0 means tightly packed elements. Otherwise the view interleaves several
        // attributes, and the stride steps over the others.
        const std::size_t stride = view.byteStride ? view.byteStride : elementSize;
        const std::size_t start = view.byteOffset + accessor.byteOffset;
        // The last element needs only its own bytes, not a full stride: three 12-byte positions at
        // stride 32 end at 2 * 32 + 12 = 76, not 96. Counting whole strides would refuse valid
        // interleaved files.
        const std::size_t end =
            accessor.count == 0 ? start : start + stride * (accessor.count - 1) + elementSize;
        // Both limits matter: the end must lie inside the buffer, and also inside this view's
        // share of it.
        if (end > data.size() || end > view.byteOffset + view.byteLength)
            Fail(std::string(what) + ": reads past the end of its buffer");
        for (std::size_t e = 0; e < accessor.count; ++e)
            for (int c = 0; c < components; ++c)
                visit(e, c, data.data() + start + e * stride + static_cast<std::size_t>(c * componentSize));
    }

    // Held by reference, so the model must outlive the reader.
    const tinygltf::Model& model;
    std::string where;
};

Color BaseColor(const tinygltf::Model& model, int material) {
    if (material < 0 || static_cast<std::size_t>(material) >= model.materials.size()) return Color{};
    const std::vector<double>& c =
        model.materials[static_cast<std::size_t>(material)].pbrMetallicRoughness.baseColorFactor;
    if (c.size() != 4) return Color{};
    return Color{static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                 static_cast<float>(c[3])};
}

// A primitive without a material still needs a slot name, and gets "default".
std::string SlotName(const tinygltf::Model& model, int material) {
    if (material < 0 || static_cast<std::size_t>(material) >= model.materials.size()) return "default";
    return model.materials[static_cast<std::size_t>(material)].name;
}

// Fills `lodIndices` from the finished mesh. It needs at least one vertex and indices already in
// range, which ReadPiece checks first. A piece that is too small returns early and keeps
// `lodIndices` empty, which is how it drops out of the distance version.
void MakeLod(SkinnedPiece& piece) {
    const Bounds box = piece.mesh.ComputeBounds();
    if (glm::length(box.max - box.min) < kLodSmallest) return;
    const std::vector<uint32_t>& indices = piece.mesh.indices;
    // Rounded down to whole triangles: 102 indices give 25.5, cut to 25, then 25 / 3 * 3 = 24, or
    // 8 triangles. A very small piece would come to 0, so the call below asks for at least 3.
    const std::size_t target =
        static_cast<std::size_t>(static_cast<float>(indices.size()) * kLodShare) / 3 * 3;
    // The simplifier may write as many indices as it was given, so the buffer starts at full size
    // and is cut to the real count afterwards.
    piece.lodIndices.resize(indices.size());
    // The target is a wish: simplification stops earlier when going on would pass kLodError, so
    // more than a quarter of the triangles may remain. The result indexes the same vertices, so
    // influences serve both versions.
    const std::size_t count = meshopt_simplify(
        piece.lodIndices.data(), indices.data(), indices.size(), &piece.mesh.vertices[0].position.x,
        piece.mesh.vertices.size(), sizeof(Vertex), std::max<std::size_t>(target, 3), kLodError, 0, nullptr);
    piece.lodIndices.resize(count);
}

// `skinned`: the primitive's vertices carry joints and weights (mapped through `jointMap`); a rigid
// part's carry none.
SkinnedPiece ReadPiece(const Reader& read, const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                       bool skinned, const std::vector<uint8_t>& jointMap) {
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES) read.Fail("a primitive that is not triangles");
    // Looks up a required attribute's accessor; a missing one ends the load.
    auto attribute = [&](const char* name) {
        auto it = primitive.attributes.find(name);
        if (it == primitive.attributes.end()) read.Fail(std::string("a primitive without ") + name);
        return it->second;
    };
    const std::vector<float> positions = read.Floats(attribute("POSITION"), 3, "POSITION");
    const std::vector<float> normals = read.Floats(attribute("NORMAL"), 3, "NORMAL");
    std::vector<uint32_t> joints;
    std::vector<float> weights;
    if (skinned) {
        joints = read.Integers(attribute("JOINTS_0"), 4, "JOINTS_0");
        weights = read.Floats(attribute("WEIGHTS_0"), 4, "WEIGHTS_0");
    }
    std::vector<float> uvs;
    // Texture coordinates are optional; without them each vertex keeps its default `uv`.
    if (primitive.attributes.count("TEXCOORD_0"))
        uvs = read.Floats(primitive.attributes.at("TEXCOORD_0"), 2, "TEXCOORD_0");
    const std::size_t count = positions.size() / 3;
    // The loop below indexes all the arrays by the same vertex number, so a shorter one would be
    // read past its end.
    if (normals.size() / 3 != count ||
        (skinned && (joints.size() / 4 != count || weights.size() / 4 != count)) ||
        (!uvs.empty() && uvs.size() / 2 != count))
        read.Fail("a primitive whose attributes differ in length");
    if (count == 0) read.Fail("a primitive without vertices");
    // A piece's indices thus stay at 65534 or below and fit in 16 bits. MergePieces adds an offset
    // to them, in 32 bits.
    if (count > 65535) read.Fail("a primitive of more than 65535 vertices");

    SkinnedPiece piece;
    piece.slot = SlotName(model, primitive.material);
    piece.color = BaseColor(model, primitive.material);
    piece.mesh.vertices.resize(count);
    if (skinned) piece.influences.resize(count);
    for (std::size_t v = 0; v < count; ++v) {
        Vertex& out = piece.mesh.vertices[v];
        // Positions and normals must be mirrored together, and the corner swap after this loop
        // belongs to the same change: altering one without the others turns faces or their
        // lighting inside out.
        out.position = Vec3(-positions[v * 3], positions[v * 3 + 1], positions[v * 3 + 2]);
        out.normal = Vec3(-normals[v * 3], normals[v * 3 + 1], normals[v * 3 + 2]);
        if (!uvs.empty()) out.uv = Vec2(uvs[v * 2], uvs[v * 2 + 1]);
        if (!skinned) continue;
        JointInfluence& influence = piece.influences[v];
        float total = 0.0f;
        for (int k = 0; k < 4; ++k) {
            const uint32_t j = joints[v * 4 + static_cast<std::size_t>(k)];
            const float w = weights[v * 4 + static_cast<std::size_t>(k)];
            if (w < 0.0f) read.Fail("a negative joint weight");
            // Only joints with some weight are checked. An unused slot may hold any number, and is
            // stored as joint 0 with weight 0, so it has no effect.
            if (w > 0.0f && j >= jointMap.size()) read.Fail("a vertex bound to a joint its skin lacks");
            // Turns the skin's own joint number into an index into SkinnedModel::joints.
            influence.joint[static_cast<std::size_t>(k)] = w > 0.0f ? jointMap[j] : 0;
            influence.weight[k] = w;
            total += w;
        }
        // Small rounding errors pass and are divided out below: a sum of 0.99 is scaled to 1,
        // while 0.97 is refused. This also keeps the divisor away from zero.
        if (std::abs(total - 1.0f) > 0.02f)
            read.Fail("a vertex whose joint weights sum to " + std::to_string(total) + ", not 1");
        influence.weight /= total;
    }
    if (primitive.indices < 0) read.Fail("a primitive without indices");
    std::vector<uint32_t> indices = read.Integers(primitive.indices, 1, "indices");
    if (indices.size() % 3 != 0) read.Fail("indices that are not whole triangles");
    // Must come before MakeLod, which reads vertices through these indices.
    for (uint32_t i : indices)
        if (i >= count) read.Fail("an index past the primitive's vertices");
    // The mirror on X turns every triangle's corners round; put them back.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
    piece.mesh.indices = std::move(indices);
    // Last, so that the thinned triangles are taken from the corners already put back and face the
    // same way.
    MakeLod(piece);
    return piece;
}

// Joins the pieces into one mesh, keeping their order. Slots, colours, influences and distance
// versions are not carried over.
std::shared_ptr<const MeshData> MergePieces(const std::vector<SkinnedPiece>& pieces) {
    auto merged = std::make_shared<MeshData>();
    for (const SkinnedPiece& piece : pieces) {
        // Each piece counts its vertices from 0, so its indices move up by the vertices already
        // merged: after a piece of 4 vertices, index 2 of the next becomes 6.
        const auto base = static_cast<uint32_t>(merged->vertices.size());
        merged->vertices.insert(merged->vertices.end(), piece.mesh.vertices.begin(),
                                piece.mesh.vertices.end());
        for (uint32_t i : piece.mesh.indices) merged->indices.push_back(base + i);
    }
    return merged;
}

}  // namespace

// The result points into `parts`, so it is good only while the model lives and `parts` does not
// grow.
const SkinnedPart* SkinnedModel::FindPart(std::string_view name) const {
    for (const SkinnedPart& part : parts)
        if (part.name == name) return &part;
    return nullptr;
}

std::shared_ptr<const SkinnedModel> LoadSkinnedModel(const std::filesystem::path& file) {
    const std::string where = file.generic_string();
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string error;
    std::string warning;
    // The parser may fail with only a warning text; that is shown when the error is empty.
    if (!loader.LoadBinaryFromFile(&model, &error, &warning, file.string()))
        throw ContentError(where + ": not a glTF binary (" + (error.empty() ? warning : error) + ")");
    Reader read(model, where);
    if (model.materials.size() > kMaxModelSlots)
        read.Fail("more than " + std::to_string(kMaxModelSlots) + " materials");

    auto out = std::make_shared<SkinnedModel>();
    // Joint name to its index in `out->joints`, shared by all skins of the file.
    std::unordered_map<std::string, uint8_t> jointIndex;
    for (const tinygltf::Skin& skin : model.skins)
        for (int node : skin.joints) {
            if (node < 0 || static_cast<std::size_t>(node) >= model.nodes.size())
                read.Fail("a joint that is no node");
            const std::string& name = model.nodes[static_cast<std::size_t>(node)].name;
            // Skins that name the same joint share one entry, so parts with different skins can
            // follow one skeleton.
            if (jointIndex.count(name)) continue;
            // Checked before adding, so the index below is at most 63 and fits the uint8_t.
            if (out->joints.size() == kMaxModelJoints)
                read.Fail("more than " + std::to_string(kMaxModelJoints) + " joints");
            jointIndex[name] = static_cast<uint8_t>(out->joints.size());
            out->joints.push_back(name);
        }

    for (const tinygltf::Node& node : model.nodes) {
        // Nodes without a mesh, such as joints, make no part.
        if (node.mesh < 0) continue;
        if (static_cast<std::size_t>(node.mesh) >= model.meshes.size())
            read.Fail(node.name + ": no such mesh");
        const bool skinned = node.skin >= 0;
        // Adding 1 lets "no skin" (-1) through as 0, while with two skins a skin number of 2
        // becomes 3 and fails.
        if (static_cast<std::size_t>(node.skin + 1) > model.skins.size())
            read.Fail(node.name + ": no such skin");
        // Entry i is the model-wide index of the skin's joint i. If a skin lists two joints stored
        // at 5 and 0, the map is {5, 0}, and a vertex naming joint 1 follows model joint 0. It
        // stays empty for a rigid part.
        std::vector<uint8_t> jointMap;
        if (skinned)
            for (int joint : model.skins[static_cast<std::size_t>(node.skin)].joints)
                jointMap.push_back(jointIndex.at(model.nodes[static_cast<std::size_t>(joint)].name));
        SkinnedPart part;
        part.name = node.name;
        // A reader of its own, so that errors name the part as well as the file.
        const Reader partRead(model, where + ": " + node.name);
        for (const tinygltf::Primitive& primitive :
             model.meshes[static_cast<std::size_t>(node.mesh)].primitives)
            part.pieces.push_back(ReadPiece(partRead, model, primitive, skinned, jointMap));
        if (!skinned) part.rigidMesh = MergePieces(part.pieces);
        // FindPart returns the first match, so a second part of the same name could not be
        // reached.
        if (out->FindPart(part.name)) read.Fail("two parts named \"" + part.name + "\"");
        out->parts.push_back(std::move(part));
    }
    if (out->parts.empty()) read.Fail("no mesh");
    return out;
}

// Must run before such an asset is first asked for. The asset path gets ".glb" added and is looked
// up under the content directory: `models/NAME` opens models/NAME.glb there.
void RegisterSkinnedModelLoader() {
    RegisterAssetLoader<SkinnedModel>([](std::string_view path, AssetLoading& loading) {
        return LoadSkinnedModel(loading.contentDir() / (std::string(path) + ".glb"));
    });
}

}  // namespace ls
