#pragma once
// The components that put meshes on the screen: MeshFilter chooses the mesh, MeshRenderer draws it
// rigidly with its object, SkinnedMeshRenderer bends it with a set of bone objects (bodies, cloth).
// Neither needs a window: headless runs keep them as they are and draw nothing.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/outfit.h"
#include "engine/render/skinned_model.h"

namespace ls {

class DrawPoses;

/// Base of everything that draws a mesh with a material; GetComponent<Renderer>() finds either kind.
/// Drawn while enabled on an active object, on its object's layer.
class Renderer : public Component {
  public:
    /// Joins the renderer's list of things to draw.
    void OnEnable();
    /// Leaves it.
    void OnDisable();

    /// This renderer's own material: changing it changes no other renderer.
    Material material;
    /// Throws a shadow in the sun's light (opaque materials only).
    bool castShadows = true;

  protected:
    Renderer() = default;
    /// The fields "material" and "castShadows".
    void DescribeRenderer(Schema& s);
};

/// Which mesh the MeshRenderer on the same object draws.
class MeshFilter : public Component {
  public:
    /// Fields "mesh": "Cube", "Sphere", "Capsule", "Cylinder", "Plane" or "Quad"; "model" and "part".
    void Describe(Schema& s);

    /// The shape drawn unless SetMesh gave another mesh or `model` is set.
    PrimitiveShape mesh = PrimitiveShape::Cube;
    /// A model ("@models/church") whose rigid part `part` is drawn in place of the shape.
    AssetRef<SkinnedModel> model;
    std::string part;

    /// The rigid part of `model` named `part`; null without a model or when it has no such rigid part.
    const SkinnedPart* modelPart() const;
    /// The mesh drawn: the one set by SetMesh, else the model's part (null when it has no such part),
    /// else the shape `mesh` names.
    std::shared_ptr<const MeshData> sharedMesh() const;
    /// Replaces the shape with a mesh made in code; null goes back to the shape. Pitfall: not an authored
    /// field, so clones of this object show the shape again.
    void SetMesh(std::shared_ptr<const MeshData> custom);

  private:
    std::shared_ptr<const MeshData> customMesh;
};

/// Draws its MeshFilter's mesh where its object is.
class MeshRenderer : public Renderer {
  public:
    /// Fields "material", "castShadows".
    void Describe(Schema& s);

    /// The mesh of the MeshFilter on the object, or null when it has none.
    std::shared_ptr<const MeshData> sharedMesh() const;
};

/// Where a colour slot of a worn model takes its colour: from another renderer's material, when that
/// material's colour is not the plain white every material starts with.
struct SlotSource {
    std::string slot;
    Handle<Renderer> renderer;
    /// Fields "slot", "renderer".
    void Describe(Schema& s);
};

/// A mesh that bends with bones. With a `model` it wears the parts its `outfit` names, each vertex
/// following the joints the model gives it: the character's objects named as the model's joints, found
/// from this object's parent down. Otherwise each vertex of `mesh` follows the two bones nearest to it
/// in the rest pose, blended by distance. The rest pose is the pose of the bones and of this object when the
/// component is created (or at Bind, or at the first Deform after the bones or the mesh changed). Without
/// bones the mesh moves rigidly with its object, as a MeshRenderer's does.
class SkinnedMeshRenderer : public Renderer {
  public:
    /// Fields "mesh" (a shape name, as MeshFilter's), "material", "castShadows", "bones", "model",
    /// "outfit", "colors", "colorsFrom"; operation "Bind".
    void Describe(Schema& s);
    /// Takes the rest pose.
    void OnCreate();

    /// The shape bent unless SetMesh gave another mesh.
    PrimitiveShape mesh = PrimitiveShape::Capsule;
    /// The objects whose motion bends the mesh. A destroyed bone holds its rest pose.
    std::vector<Handle<GameObject>> bones;
    /// A skinned model ("@models/person"); with one, `mesh` and `bones` are not used.
    AssetRef<SkinnedModel> model;
    /// The model's parts worn and their colours.
    AssetRef<Outfit> outfit;
    /// Slot colours over the outfit's.
    std::vector<SlotColor> colors;
    /// Slot colours over those, from other renderers (a person's parts recoloured by a level).
    std::vector<SlotSource> colorsFrom;

    /// The pieces drawn when a model is worn (one a colour slot), else null.
    const Dressing* dressing();
    /// The same, shared with everyone who wears those parts (null without a model).
    const std::shared_ptr<const Dressing>& sharedDressing();
    /// The colour piece `index` of the dressing is drawn in: its slot's from `colorsFrom`, `colors`, the
    /// outfit, else the model's.
    Color PieceColor(std::size_t index) const;
    /// Puts the model's joints where `poses` draws them (null: where they are), before jointMatrices and
    /// DeformPiece.
    void PoseJoints(const DrawPoses* poses);
    /// Per joint of the model, as last posed: the model's space at rest to the joint's place in the world.
    /// The GPU bends the pieces with these.
    const std::vector<Mat4>& jointMatrices() const { return skinScratch; }
    /// Writes piece `index` of the dressing bent in world space into `out`, and its box into `bounds`: the
    /// same bending on the CPU, for what needs the posed surface itself.
    void DeformPiece(std::size_t index, std::vector<Vertex>& out, Bounds& bounds) const;
    /// Wears what `other` wears: its outfit and colours (a person's ragdoll dresses like him).
    void DressLike(const SkinnedMeshRenderer& other);

    /// A shell round the worn model's silhouette, `width` metres out from its surface, drawn unlit in
    /// `color` while `width` is above 0 (set by game code, not authored).
    struct Outline {
        Color color;
        float width = 0.0f;
    };
    Outline outline;

    /// The mesh drawn before bending: the one set by SetMesh, else the shape `mesh` names.
    std::shared_ptr<const MeshData> sharedMesh() const;
    /// Replaces the shape with a mesh made in code and takes the rest pose again at the next Deform.
    void SetMesh(std::shared_ptr<const MeshData> custom);

    /// Records the current pose of the bones and of this object as the rest pose, and which bones move
    /// each vertex.
    void Bind();
    /// True when there are bones to follow (otherwise draw sharedMesh() with the object's matrix).
    bool deforms() const { return !bones.empty(); }
    /// Writes the bent mesh in world space into `out` (one vertex per vertex of sharedMesh()) and its
    /// box into `bounds`, with the bones where `poses` draws them (null: where they are). Binds first if
    /// that has not happened.
    void Deform(std::vector<Vertex>& out, Bounds& bounds, const DrawPoses* poses = nullptr);

  private:
    struct Influence {
        uint32_t bone[2] = {0, 0};
        float weight[2] = {1.0f, 0.0f};
    };

    void BindModel();

    std::shared_ptr<const MeshData> customMesh;
    std::shared_ptr<const MeshData> boundMesh;
    std::shared_ptr<const Dressing> worn;
    const Outfit* wornOutfit = nullptr;
    std::vector<Handle<GameObject>> joints;
    std::vector<Influence> influences;
    /// Per bone: mesh space at rest to the bone's space, and the bone's world matrix at rest.
    std::vector<Mat4> bindPoses;
    std::vector<Mat4> restWorld;
    std::vector<Mat4> skinScratch;
};

}  // namespace ls
