#pragma once
// Skinned models read from glTF 2.0 binaries (content/models/NAME.glb, made by the scripts in assets/):
// named parts (a body, a head, a hat...), each a set of pieces, one a material, whose vertices follow up
// to four joints of one skeleton. A SkinnedMeshRenderer wears some of the parts; its joints are the
// character's objects of the same names. A part without a skin is rigid (a building's nave, a sign's
// letters): a MeshFilter draws it whole with its object. Loaded as the asset "@models/NAME".
//
// Axes: glTF's are right-handed and ours left-handed, so X is mirrored on load (a model facing glTF's
// +Z faces ours, its left side stays its left) and each triangle's corners are turned round.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/mesh.h"

namespace ls {

/// The most joints a model may have, and the most materials (colour slots): the GPU's palette of a
/// person holds as many.
inline constexpr std::size_t kMaxModelJoints = 64;
inline constexpr std::size_t kMaxModelSlots = 32;

/// Up to four joints (indices into SkinnedModel::joints) and their weights, summing to 1.
struct JointInfluence {
    std::array<uint8_t, 4> joint = {0, 0, 0, 0};
    Vec4 weight = Vec4(1.0f, 0.0f, 0.0f, 0.0f);
};

/// One material's triangles of a part.
struct SkinnedPiece {
    /// The material's name in the model: the colour slot that outfits recolour ("top", "hat").
    std::string slot;
    /// The material's base colour.
    Color color;
    /// Vertices in the model's space (the character's, feet at the origin) and triangles.
    MeshData mesh;
    /// One per vertex of `mesh`; empty in a rigid part.
    std::vector<JointInfluence> influences;
    /// The distance version: fewer triangles over the same vertices.
    std::vector<uint32_t> lodIndices;
};

/// A named part of the model (a glTF mesh node).
struct SkinnedPart {
    std::string name;
    std::vector<SkinnedPiece> pieces;
    /// A rigid part's pieces as one mesh (drawn in one material); null for a skinned part.
    std::shared_ptr<const MeshData> rigidMesh;
};

struct SkinnedModel {
    /// The skeleton's joint names, in the glTF skin's order; empty when every part is rigid.
    std::vector<std::string> joints;
    std::vector<SkinnedPart> parts;

    /// The part of that name, or null.
    const SkinnedPart* FindPart(std::string_view name) const;
};

/// Reads a .glb file; throws ContentError naming the file and what is wrong (no mesh, a primitive that
/// is not triangles, a joint past the palette, more materials than slots, weights that do not sum to 1, an
/// index out of range).
std::shared_ptr<const SkinnedModel> LoadSkinnedModel(const std::filesystem::path& file);

/// Makes "@models/NAME" load content/models/NAME.glb.
void RegisterSkinnedModelLoader();

}  // namespace ls
