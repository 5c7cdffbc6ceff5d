/*
 * Follows a glTF binary from disk to posed vertices. LoadSkinnedModel reads the file, DressingFor
 * gathers the pieces of the parts an outfit names and notes the names the model lacks, and
 * SkinnedMeshRenderer moves those pieces with the scene objects named like the model's joints. The
 * fixture builds such objects and binds a renderer to them; a test then turns a joint, calls
 * PoseJoints and reads the result through DeformPiece, without running a frame. Further tests
 * cover which colour overrides which, rigid parts drawn through a MeshFilter, and files that must
 * be refused.
 */
#include "engine/render/skinned_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/content_error.h"
#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outfit.h"
#include "engine/render/render_system.h"

namespace ls {
namespace {

namespace fs = std::filesystem;

const fs::path kPerson = fs::path(LONGSHOT_SOURCE_DIR) / "content/models/person.glb";

class SkinnedModelTest : public testing::Test {
  protected:
    SkinnedModelTest() { RegisterRenderComponents(); }

    /// A character whose objects are named as the model's joints, at the rig's pivots, and its Body.
    SkinnedMeshRenderer* Dress(std::vector<std::string> parts) {
        GameObject* root = GameObject::Create("Person");
        // Parents come before their children, because `made[joint.parent]` on a name not yet there
        // would add a null pointer and dereference it. The positions are measured from the ground,
        // not from the parent: Head is at 1.65, not 0.6 above Spine.
        const struct {
            const char* name;
            const char* parent;
            Vec3 at;
        } rig[] = {{"Hips", nullptr, {0, 0.95f, 0}},         {"Spine", "Hips", {0, 1.05f, 0}},
                   {"Chest", "Spine", {0, 1.41f, 0}},        {"Head", "Spine", {0, 1.65f, 0}},
                   {"LeftArm", "Spine", {-0.22f, 1.55f, 0}}, {"RightArm", "Spine", {0.22f, 1.55f, 0}},
                   {"LeftLeg", "Hips", {-0.1f, 0.95f, 0}},   {"RightLeg", "Hips", {0.1f, 0.95f, 0}}};
        std::map<std::string, GameObject*> made;
        for (const auto& joint : rig) {
            GameObject* o = GameObject::Create(
                joint.name, joint.parent ? &made[joint.parent]->transform() : &root->transform());
            o->transform().SetPosition(joint.at);
            made[joint.name] = o;
        }
        GameObject* body = GameObject::Create("Body", &root->transform());
        auto* skin = body->AddComponent<SkinnedMeshRenderer>();
        skin->model = AssetRef<SkinnedModel>(model, "models/person");
        auto outfit = std::make_shared<Outfit>();
        outfit->parts = std::move(parts);
        // Only two slots are coloured, which leaves the shoes to show the model's own colour.
        outfit->colors = {{"top", Color{0.1f, 0.2f, 0.3f, 1}}, {"legs", Color{0.3f, 0.2f, 0.1f, 1}}};
        skin->outfit = AssetRef<Outfit>(outfit, "outfits/test");
        skin->Bind();
        return skin;
    }

    static std::size_t Piece(SkinnedMeshRenderer& skin, const std::string& slot) {
        const Dressing* dressing = skin.dressing();
        for (std::size_t i = 0; i < dressing->pieces.size(); ++i)
            if (dressing->pieces[i].slot == slot) return i;
        // The fatal macros return without a value and so cannot be used here; the test is marked
        // failed and goes on with piece 0.
        ADD_FAILURE() << "no piece " << slot;
        return 0;
    }

    Application app;
    std::shared_ptr<const SkinnedModel> model = LoadSkinnedModel(kPerson);
};

TEST_F(SkinnedModelTest, ThePersonHasTheRigsJointsAndEveryOutfitIsWithinBudget) {
    EXPECT_LE(model->joints.size(), kMaxModelJoints);
    for (const char* joint : {"Hips", "Spine", "Chest", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"})
        EXPECT_NE(std::find(model->joints.begin(), model->joints.end(), joint), model->joints.end()) << joint;
    // A person draws at most 3,000 triangles near, 800 far.
    int outfits = 0;
    // Takes in each file of the folder, so a new outfit is checked without a change here; one
    // without a `parts` list makes at() throw and fails the test.
    for (const auto& entry : fs::directory_iterator(fs::path(LONGSHOT_SOURCE_DIR) / "content/outfits")) {
        const auto parts =
            nlohmann::json::parse(std::ifstream(entry.path())).at("parts").get<std::vector<std::string>>();
        const auto dressing = DressingFor(model, parts);
        EXPECT_TRUE(dressing->missing.empty()) << entry.path();
        std::size_t near = 0;
        std::size_t far = 0;
        for (const SkinnedPiece& piece : dressing->pieces) {
            EXPECT_EQ(piece.influences.size(), piece.mesh.vertices.size());
            near += piece.mesh.indices.size() / 3;
            far += piece.lodIndices.size() / 3;
        }
        EXPECT_LE(near, 3000u) << entry.path();
        EXPECT_LE(far, 800u) << entry.path();
        ++outfits;
    }
    // Keeps the loop from passing with next to nothing checked, should the folder be nearly empty.
    EXPECT_GT(outfits, 10);
}

TEST_F(SkinnedModelTest, WornPartsFollowTheJointsNamedLikeTheModels) {
    SkinnedMeshRenderer* skin = Dress({"body_man", "head", "no_such_part"});
    ASSERT_NE(skin->dressing(), nullptr);
    EXPECT_EQ(skin->dressing()->missing, std::vector<std::string>{"no_such_part"});
    const std::size_t hands = Piece(*skin, "skin");
    const std::size_t top = Piece(*skin, "top");

    skin->PoseJoints(nullptr);
    std::vector<Vertex> rest;
    Bounds bounds;
    skin->DeformPiece(hands, rest, bounds);
    const SkinnedPiece& source = skin->dressing()->pieces[hands];
    // With the joints at the model's own pivots and unturned, skinning must leave the vertices
    // where the mesh has them.
    for (std::size_t v = 0; v < rest.size(); ++v)
        ASSERT_NEAR(glm::distance(rest[v].position, source.mesh.vertices[v].position), 0.0f, 1e-4f);
    // Our axes are glTF's mirrored: the left hand hangs at -X, the feet on the ground, the head on top.
    EXPECT_LT(bounds.min.x, -0.2f);
    EXPECT_GT(bounds.max.x, 0.2f);
    std::vector<Vertex> torso;
    skin->DeformPiece(top, torso, bounds);
    EXPECT_GT(bounds.min.y, 0.8f);
    EXPECT_LT(bounds.max.y, 1.62f);
    // The torso's front faces outwards after the mirror: the triangle furthest forward faces +Z.
    const MeshData& front = skin->dressing()->pieces[top].mesh;
    // The sum of a triangle's three z values is three times its centre's z, so it ranks the
    // triangles just as well. `best` keeps the winner's first index.
    std::size_t best = 0;
    float bestZ = -1;
    for (std::size_t t = 0; t < front.indices.size(); t += 3) {
        const float z = front.vertices[front.indices[t]].position.z +
                        front.vertices[front.indices[t + 1]].position.z +
                        front.vertices[front.indices[t + 2]].position.z;
        if (z > bestZ) bestZ = z, best = t;
    }
    const Vec3 a = front.vertices[front.indices[best]].position;
    const Vec3 b = front.vertices[front.indices[best + 1]].position;
    const Vec3 c = front.vertices[front.indices[best + 2]].position;
    // A mirror reverses the winding, so if the indices were not turned round as well, this normal
    // would point to -Z.
    EXPECT_GT(glm::cross(b - a, c - a).z, 0.0f);

    // The left arm raised sideways takes its hand up; the right hand and the torso stay.
    Transform& arm = *skin->transform().parent()->Find("Hips/Spine/LeftArm");
    // A turn of -90 degrees about Z takes an offset (x, y) from the pivot to (y, -x): a point
    // hanging 0.6 below the shoulder at (-0.22, 1.55) ends at (-0.82, 1.55), hence the height
    // above 1.4 expected of the hand.
    arm.SetLocalRotation(Euler(0, 0, -90));
    skin->PoseJoints(nullptr);
    std::vector<Vertex> raised;
    skin->DeformPiece(hands, raised, bounds);
    int left = 0;
    for (std::size_t v = 0; v < raised.size(); ++v) {
        if (rest[v].position.y > 1.05f) continue;  // the neck
        if (rest[v].position.x < 0) {
            EXPECT_GT(raised[v].position.y, 1.4f) << v;
            ++left;
        } else {
            ASSERT_NEAR(glm::distance(raised[v].position, rest[v].position), 0.0f, 1e-4f) << v;
        }
    }
    // Without this the test would pass even if no vertex lay on the left.
    EXPECT_GT(left, 10);
    std::vector<Vertex> still;
    skin->DeformPiece(top, still, bounds);
    for (std::size_t v = 0; v < still.size(); ++v) {
        // Only the band resting between 1.12 and 1.28 is compared, well below the shoulder pivots
        // at 1.55; vertices nearer the arm may move with it.
        if (std::abs(torso[v].position.y - 1.2f) < 0.08f) {
            ASSERT_NEAR(glm::distance(still[v].position, torso[v].position), 0.0f, 1e-4f) << v;
        }
    }
}

TEST_F(SkinnedModelTest, ASlotTakesItsColourFromItsSourceThenTheRendererThenTheOutfitThenTheModel) {
    SkinnedMeshRenderer* skin = Dress({"body_man"});
    const std::size_t top = Piece(*skin, "top");
    const std::size_t legs = Piece(*skin, "legs");
    const std::size_t shoes = Piece(*skin, "shoes");
    EXPECT_EQ(skin->PieceColor(top), (Color{0.1f, 0.2f, 0.3f, 1})) << "the outfit's";
    EXPECT_EQ(skin->PieceColor(shoes), skin->dressing()->pieces[shoes].color) << "the model's";
    skin->colors = {{"top", Color{0.5f, 0.5f, 0.5f, 1}}};
    EXPECT_EQ(skin->PieceColor(top), (Color{0.5f, 0.5f, 0.5f, 1}));

    auto* sleeve = GameObject::Create("Sleeve")->AddComponent<MeshRenderer>();
    // The sleeve's material is still white, which counts as no colour, so `top` falls back to the
    // renderer's grey.
    skin->colorsFrom = {{"top", Handle<Renderer>(sleeve)}, {"legs", Handle<Renderer>(sleeve)}};
    EXPECT_EQ(skin->PieceColor(top), (Color{0.5f, 0.5f, 0.5f, 1})) << "a source left white colours nothing";
    // Nothing is bound again, so the new colour must be picked up from the source when asked for.
    // `legs` has no colour on the renderer, and there the source beats the outfit's.
    sleeve->material.color = Color{0.9f, 0.1f, 0.1f, 1};
    EXPECT_EQ(skin->PieceColor(top), (Color{0.9f, 0.1f, 0.1f, 1}));
    EXPECT_EQ(skin->PieceColor(legs), (Color{0.9f, 0.1f, 0.1f, 1}));
}

TEST(RigidModelTest, ALandmarksPartsAreRigidMeshesThatAMeshFilterDrawsInPlaceOfItsCube) {
    Application app;
    RegisterRenderComponents();
    const std::shared_ptr<const SkinnedModel> church =
        LoadSkinnedModel(fs::path(LONGSHOT_SOURCE_DIR) / "content/models/church.glb");
    EXPECT_TRUE(church->joints.empty());
    for (const char* name : {"Nave", "NaveRoof", "NaveWindows", "Tower", "TowerWindows", "Spire"}) {
        const SkinnedPart* part = church->FindPart(name);
        ASSERT_NE(part, nullptr) << name;
        ASSERT_NE(part->rigidMesh, nullptr) << name;
        EXPECT_GT(part->rigidMesh->triangleCount(), 0u) << name;
        for (const SkinnedPiece& piece : part->pieces) EXPECT_TRUE(piece.influences.empty()) << name;
        // Fitted to the unit cube of the block it stands in for; a roof's eaves and a cross may reach past
        // it.
        const Bounds box = part->rigidMesh->ComputeBounds();
        // The unit cube spans -0.5 to 0.5; the other 0.06 is the allowance for eaves and the
        // cross.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(box.min[axis], -0.56f) << name << " axis " << axis;
            EXPECT_LE(box.max[axis], 0.56f) << name << " axis " << axis;
        }
    }

    auto* filter = GameObject::Create("Church")->AddComponent<MeshFilter>();
    auto* renderer = filter->gameObject().AddComponent<MeshRenderer>();
    filter->model = AssetRef<SkinnedModel>(church, "models/church");
    filter->part = "Tower";
    // Compares pointers: the renderer must give the part's own mesh, following the present value
    // of `part` without a frame in between.
    EXPECT_EQ(renderer->sharedMesh(), church->FindPart("Tower")->rigidMesh);
    filter->part = "Belfry";
    EXPECT_EQ(filter->modelPart(), nullptr);
    EXPECT_EQ(renderer->sharedMesh(), nullptr) << "a part the model lacks draws nothing rather than a cube";

    const auto dressing = DressingFor(church, {"Nave"});
    EXPECT_TRUE(dressing->pieces.empty()) << "a rigid part has no joints to be worn by";
    EXPECT_EQ(dressing->missing, std::vector<std::string>{"Nave"});
}

// The glTF binary `glb` with `extra` more materials than it has: its JSON chunk rewritten, padded to four
// bytes, the binary chunk after it unchanged.
std::string WithMoreMaterials(const std::string& glb, int extra) {
    // A glTF binary opens with a 12-byte header: magic, version, total length. The JSON chunk
    // follows, with its length at byte 12, its type at 16 and its text from 20. The number is
    // copied as it lies, which needs a little-endian machine, as the format is.
    uint32_t jsonLength = 0;
    std::memcpy(&jsonLength, glb.data() + 12, 4);
    nlohmann::json json = nlohmann::json::parse(glb.substr(20, jsonLength));
    for (int i = 0; i < extra; ++i) json["materials"].push_back({{"name", "extra" + std::to_string(i)}});
    std::string text = json.dump();
    // The outer % 4 turns a full four into none: 101 bytes get 3 spaces, 104 get 0 rather than 4.
    // Trailing spaces keep the JSON valid.
    text.append((4 - text.size() % 4) % 4, ' ');
    const std::string rest = glb.substr(20 + jsonLength);
    const auto put = [](std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    std::string out = glb.substr(0, 8);
    // The total covers the whole file: 12 bytes of header, 8 of chunk header, the new text and the
    // untouched rest. Both lengths must follow the text, or a reader would look for the binary
    // chunk in the wrong place.
    put(out, static_cast<uint32_t>(12 + 8 + text.size() + rest.size()));
    put(out, static_cast<uint32_t>(text.size()));
    out += glb.substr(16, 4);  // "JSON"
    return out + text + rest;
}

TEST_F(SkinnedModelTest, ABrokenFileIsRefusedWithItsName) {
    const fs::path dir = fs::temp_directory_path() / "skinned_model_test";
    fs::create_directories(dir);
    std::ifstream in(kPerson, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(dir / "rewritten.glb", std::ios::binary) << WithMoreMaterials(whole, 0);
    // With no materials added the file must still load, so a refusal of dressy.glb below comes
    // from its extra materials and not from the rewriting.
    ASSERT_NO_THROW(LoadSkinnedModel(dir / "rewritten.glb")) << "the rewrite alone spoils nothing";
    // The person has materials of its own, so kMaxModelSlots more must pass the limit. The
    // expected text spells that limit as 32 and has to change with it. The cut file keeps a header
    // that states the full length.
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"text.glb", "not a model", "not a glTF binary"},
        {"cut.glb", whole.substr(0, whole.size() / 2), "not a glTF binary"},
        // More colour slots than a person's row of the GPU's palette holds.
        {"dressy.glb", WithMoreMaterials(whole, static_cast<int>(kMaxModelSlots)), "more than 32 materials"}};
    for (const auto& c : cases) {
        const fs::path file = dir / c.name;
        std::ofstream(file, std::ios::binary) << c.bytes;
        try {
            LoadSkinnedModel(file);
            // This is non-fatal, so the remaining cases and the clean-up still run.
            ADD_FAILURE() << c.name << " was read";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ls
