// Runs of instanced draws: which items share a call, in what order the calls come, and what each
// instance carries.

#include "engine/render/instanced_draws.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <vector>

#include "engine/render/forward_renderer.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/texture.h"

namespace ls {
namespace {

class Batching : public testing::Test {
  protected:
    DrawItem Item(const GpuMesh& mesh, Color color, const Texture* texture = nullptr) {
        DrawItem item;
        item.mesh = &mesh;
        item.material.color = color;
        item.material.mainTexture = texture;
        return item;
    }
    std::vector<std::vector<const DrawItem*>> Runs(std::vector<const DrawItem*> order, bool merge,
                                                   bool meshOnly) {
        batcher.Group(order, merge, meshOnly);
        std::vector<std::vector<const DrawItem*>> runs;
        for (const DrawRun& run : batcher.runs())
            runs.emplace_back(order.begin() + run.first, order.begin() + run.first + run.count);
        return runs;
    }

    GpuMesh cube, ball;
    Texture brick;
    DrawBatcher batcher;
};

TEST_F(Batching, ItemsOfOneMeshAndLookShareACallWhateverTheirColour) {
    const DrawItem red = Item(cube, Color{1, 0, 0, 1});
    const DrawItem ballItem = Item(ball, Color{1, 0, 0, 1});
    const DrawItem blue = Item(cube, Color{0, 0, 1, 1});
    const DrawItem bricks = Item(cube, Color{1, 1, 1, 1}, &brick);
    DrawItem unlit = Item(cube, Color{1, 1, 1, 1});
    unlit.material.lit = false;
    DrawItem tiled = Item(cube, Color{1, 1, 1, 1});
    tiled.material.textureScale = Vec2(4, 4);
    const std::vector<const DrawItem*> order = {&red, &ballItem, &blue, &bricks, &unlit, &tiled, &ballItem};

    // Batches in the order of their first items, each keeping its items' order.
    using Runs = std::vector<std::vector<const DrawItem*>>;
    EXPECT_EQ(this->Runs(order, true, false),
              (Runs{{&red, &blue}, {&ballItem, &ballItem}, {&bricks}, {&unlit}, {&tiled}}));
    // The shadow map sees shapes only.
    EXPECT_EQ(this->Runs(order, true, true),
              (Runs{{&red, &blue, &bricks, &unlit, &tiled}, {&ballItem, &ballItem}}));
    // Unmerged, a call a mesh in the order given.
    EXPECT_EQ(this->Runs(order, false, false),
              (Runs{{&red}, {&ballItem}, {&blue}, {&bricks}, {&unlit}, {&tiled}, {&ballItem}}));
    EXPECT_TRUE(this->Runs({}, true, false).empty());
}

TEST_F(Batching, AnInstanceCarriesItsMatricesAndColour) {
    DrawItem item = Item(cube, Color{0.2f, 0.4f, 0.6f, 1});
    item.model = glm::translate(glm::scale(Mat4(1.0f), Vec3(2, 1, 4)), Vec3(1, 2, 3));
    const Instance instance = InstanceOf(item);
    EXPECT_EQ(instance.model, item.model);
    EXPECT_EQ(instance.color, Vec4(0.2f, 0.4f, 0.6f, 1));
    // A normal of a stretched surface stays square to it: the inverse transpose, not the model.
    const glm::mat3 normal(Vec3(instance.normalMatrix[0]), Vec3(instance.normalMatrix[1]),
                           Vec3(instance.normalMatrix[2]));
    const glm::mat3 expected = glm::transpose(glm::inverse(glm::mat3(item.model)));
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(normal[c][r], expected[c][r], 1e-6f);
    EXPECT_NEAR(normal[0][0], 0.5f, 1e-6f);
}

}  // namespace
}  // namespace ls
