/*
 * Checks how the renderer components find their mesh and how a skinned mesh follows its bones. The
 * skinning test works in a fixed order: place the bones, Bind() to record the rest pose, move a
 * bone, then Deform() into a caller's vertex array and bounds. Later steps are compared with the
 * vertices produced at rest.
 */
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/application.h"
#include "engine/math/quaternion.h"
#include "engine/render/render_system.h"

namespace ls {
namespace {

class RenderMeshRenderer : public testing::Test {
  protected:
    // Members are built before the constructor body runs, so the Application already exists when
    // the component types are registered, and both are ready before a test creates an object.
    RenderMeshRenderer() { RegisterRenderComponents(); }
    Application app;
};

TEST_F(RenderMeshRenderer, AddingAMeshRendererAddsItsFilterAndBothKindsAreRenderers) {
    GameObject* crate = GameObject::Create("Crate");
    auto* renderer = crate->AddComponent<MeshRenderer>();
    ASSERT_NE(crate->GetComponent<MeshFilter>(), nullptr);
    EXPECT_EQ(renderer->sharedMesh(), PrimitiveMesh(PrimitiveShape::Cube));
    crate->GetComponent<MeshFilter>()->mesh = PrimitiveShape::Cylinder;
    EXPECT_EQ(renderer->sharedMesh(), PrimitiveMesh(PrimitiveShape::Cylinder));
    // A new shared pointer differs from the shared primitive's, so the comparison below tests that
    // this very mesh is handed back.
    auto custom = std::make_shared<const MeshData>(MakePrimitive(PrimitiveShape::Quad));
    crate->GetComponent<MeshFilter>()->SetMesh(custom);
    EXPECT_EQ(renderer->sharedMesh(), custom);

    GameObject* body = GameObject::Create("Body");
    body->AddComponent<SkinnedMeshRenderer>();
    EXPECT_NE(body->GetComponent<Renderer>(), nullptr);
    EXPECT_EQ(crate->GetComponent<Renderer>(), renderer);
}

TEST_F(RenderMeshRenderer, SkinnedMeshBendsWithTheNearestBones) {
    // A capsule standing on the origin, with a bone at each end.
    GameObject* body = GameObject::Create("Body");
    body->transform().SetPosition(Vec3(0, 1, 0));
    GameObject* hips = GameObject::Create("Hips");
    GameObject* head = GameObject::Create("Head");
    head->transform().SetPosition(Vec3(0, 2, 0));
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->bones = {Handle<GameObject>(hips), Handle<GameObject>(head)};
    // Binding must follow the placing of both bones and come before the head moves, because the
    // poses at this moment become the rest pose.
    skin->Bind();

    std::vector<Vertex> rest;
    Bounds restBounds;
    skin->Deform(rest, restBounds);
    const std::vector<Vertex>& source = skin->sharedMesh()->vertices;
    ASSERT_EQ(rest.size(), source.size());
    for (size_t v = 0; v < rest.size(); ++v)  // at rest the mesh sits where its object puts it
        ASSERT_NEAR(glm::distance(rest[v].position, source[v].position + Vec3(0, 1, 0)), 0.0f, 1e-4f);
    // The capsule's top is at 1 in its own space and the body stands at 1, hence 2.
    EXPECT_NEAR(restBounds.max.y, 2.0f, 1e-4f);

    head->transform().SetPosition(Vec3(1, 2, 0));  // the head leans right
    std::vector<Vertex> bent;
    Bounds bentBounds;
    skin->Deform(bent, bentBounds);
    for (size_t v = 0; v < bent.size(); ++v) {
        const float shift = bent[v].position.x - rest[v].position.x;
        // The bones stand at heights 0 and 2, so these vertices lie next to the head and should
        // take nearly all of its 1 m shift.
        if (rest[v].position.y > 1.9f) {
            EXPECT_GT(shift, 0.9f) << "top vertex " << v;
        }
        if (rest[v].position.y < 0.1f) {
            EXPECT_LT(shift, 0.1f) << "bottom vertex " << v;
        }
        EXPECT_NEAR(glm::length(bent[v].normal), 1.0f, 1e-4f);
    }
    // No rest vertex lies beyond x = 0.5, so passing 1.3 takes a shift of more than 0.8.
    EXPECT_GT(bentBounds.max.x, 1.3f);

    // A destroyed bone holds its rest pose.
    app.DestroyImmediate(head);
    std::vector<Vertex> orphaned;
    skin->Deform(orphaned, bentBounds);
    for (size_t v = 0; v < orphaned.size(); ++v)
        ASSERT_NEAR(glm::distance(orphaned[v].position, rest[v].position), 0.0f, 1e-4f);
}

TEST_F(RenderMeshRenderer, SkinnedMeshWithoutBonesMovesWithItsObject) {
    GameObject* flag = GameObject::Create("Flag");
    auto* skin = flag->AddComponent<SkinnedMeshRenderer>();
    skin->mesh = PrimitiveShape::Quad;
    // Without bones Deform() still fills the output, placing the vertices by the object's own
    // transform: the quad is flat at z = 0 and ends up at 4.
    EXPECT_FALSE(skin->deforms());
    flag->transform().SetPosition(Vec3(0, 0, 4));
    std::vector<Vertex> out;
    Bounds bounds;
    skin->Deform(out, bounds);
    EXPECT_NEAR(bounds.center().z, 4.0f, 1e-5f);
}

}  // namespace
}  // namespace ls
