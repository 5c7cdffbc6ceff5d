#include "engine/render/forward_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/render/joint_palette.h"
#include "gl_fixture.h"

namespace ls {
namespace {

const Color kBlack{0, 0, 0, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kWhite{1, 1, 1, 1};

class RenderForward : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        // A fatal failure in the base set-up returns only from that function, so it is checked
        // here before meshes are uploaded without a working context.
        if (HasFatalFailure()) return;
        cube = GpuMesh::Upload(MakePrimitive(PrimitiveShape::Cube));
        sphere = GpuMesh::Upload(MakePrimitive(PrimitiveShape::Sphere));
        plane = GpuMesh::Upload(MakePrimitive(PrimitiveShape::Plane));
        quad = GpuMesh::Upload(MakePrimitive(PrimitiveShape::Quad));
        camera.clearFlags = ClearFlags::SolidColor;
        camera.backgroundColor = kBlack;
        // With no ambient light, a lit surface that no light reaches is black; tests that need a
        // base level set their own.
        list.environment.ambientLight = Color{0, 0, 0, 1};
    }

    // The item stores the mesh's address, so the mesh has to live until the last render that uses
    // the item. The fixture's own meshes do.
    DrawItem Item(const GpuMesh& mesh, Vec3 position, Color color, bool lit = false, Vec3 scale = kVec3One,
                  Quat rotation = kQuatIdentity) {
        DrawItem item;
        item.mesh = &mesh;
        item.material.color = color;
        item.material.lit = lit;
        item.model = TRS(position, rotation, scale);
        return item;
    }

    /// Draws `cameras` over the items, lights and billboards set up in the test and returns the PNG.
    Image Render(std::initializer_list<CameraView> cameras) {
        // Filled in again on each call, so a test may change its items or lights between two
        // renders.
        list.items = items;
        list.lights = lights;
        list.billboards = billboards;
        // The calls have to come in this order: the cameras draw between the start of the frame
        // and the end of the scene, and the picture is read after the frame has ended. Later
        // cameras draw over earlier ones.
        renderer->BeginFrame(window->width(), window->height());
        for (const CameraView& c : cameras) renderer->DrawCamera(c, list);
        renderer->EndScene();
        renderer->EndFrame();
        return Screenshot();
    }
    Image Render() { return Render({camera}); }

    /// The pixel where a world point appears for the test's camera.
    static Color PixelAt(const Image& image, const CameraView& view, Vec3 world) {
        // Assumes a camera that fills the window, since the aspect comes from the window alone.
        // Viewport y counts up from the bottom and image rows count down from the top, hence the 1
        // - y. The point has to be in view: a viewport x of 1 would already give column kWidth,
        // one past the last.
        const Vec3 p = WorldToViewportPoint(view, static_cast<float>(kWidth) / kHeight, world);
        return image.At(static_cast<int>(p.x * kWidth), static_cast<int>((1.0f - p.y) * kHeight));
    }

    GpuMesh cube, sphere, plane, quad;
    CameraView camera;
    RenderList list;
    std::vector<DrawItem> items;
    std::vector<LightData> lights;
    std::vector<BillboardGroup> billboards;
};

TEST_F(RenderForward, LitCubeAppearsWhereItStandsAndFacesTheLight) {
    // The cube is one unit wide and centred at z = 4, so its front face, sampled below, is at z =
    // 3.5.
    items.push_back(Item(cube, Vec3(1.0f, 0.5f, 4.0f), kRed, true));
    LightData sun;
    sun.type = LightType::Directional;
    sun.direction = kVec3Forward;  // shining from behind the camera onto the cube's front face
    lights.push_back(sun);
    const Image image = Render();

    const Color front = PixelAt(image, camera, Vec3(1.0f, 0.5f, 3.5f));
    EXPECT_TRUE(Near(front, kRed)) << Describe(front);
    // These two samples would turn red if the picture were flipped left to right or upside down.
    EXPECT_TRUE(Near(PixelAt(image, camera, Vec3(-1.0f, 0.5f, 3.5f)), kBlack));  // mirrored: nothing
    EXPECT_TRUE(Near(PixelAt(image, camera, Vec3(1.0f, -0.5f, 3.5f)), kBlack));
    EXPECT_TRUE(Near(image.At(0, 0), kBlack));
}

TEST_F(RenderForward, DirectionalLightLightsTheSideFacingIt) {
    items.push_back(Item(sphere, Vec3(0, 0, 3), kWhite, true, Vec3(2, 2, 2)));
    LightData sun;
    sun.type = LightType::Directional;
    sun.direction = Vec3(1, 0, 0);  // from the left towards the right
    lights.push_back(sun);
    list.environment.ambientLight = Color{0.2f, 0.2f, 0.2f, 1};
    const Image image = Render();
    const Color left = PixelAt(image, camera, Vec3(-0.8f, 0, 2.6f));
    const Color right = PixelAt(image, camera, Vec3(0.8f, 0, 2.6f));
    EXPECT_GT(left.r, 0.8f) << Describe(left);
    // This side faces away from the light. Its share of the light is cut off at zero rather than
    // going negative, so just the ambient 0.2 is left.
    EXPECT_TRUE(Near(right, Color{0.2f, 0.2f, 0.2f, 1}, 0.02f)) << Describe(right);
}

TEST_F(RenderForward, PointAndSpotLightsReachOnlyTheirRangeAndCone) {
    camera.position = Vec3(0, 2, 0);
    camera.rotation = Euler(20, 0, 0);  // looking down at the floor
    // The floor is at y = -1, half a unit below the bulb and one below the spot. The two stand 4
    // apart, beyond the bulb's range of 3, so each sample depends on one light.
    items.push_back(Item(plane, Vec3(0, -1, 5), kWhite, true));
    LightData bulb;
    bulb.type = LightType::Point;
    bulb.position = Vec3(-2, -0.5f, 5);
    bulb.range = 3;
    LightData spot;
    spot.type = LightType::Spot;
    spot.position = Vec3(2, 0, 5);
    spot.direction = Vec3(0, -1, 0);
    spot.spotAngle = 30;
    spot.range = 10;
    lights = {bulb, spot};
    const Image image = Render();

    EXPECT_GT(PixelAt(image, camera, Vec3(-2, -1, 5)).r, 0.3f);     // under the bulb
    // This point is 3 along and 0.5 down from the bulb, about 3.04 away, just past the range.
    EXPECT_LT(PixelAt(image, camera, Vec3(-2, -1, 8)).r, 0.02f);    // beyond its range
    EXPECT_GT(PixelAt(image, camera, Vec3(2, -1, 5)).r, 0.3f);      // in the spot's cone
    // It lies 2.5 sideways and 1 down from the spot, about 68 degrees off its axis but well within
    // its range, so the cone alone keeps it dark.
    EXPECT_LT(PixelAt(image, camera, Vec3(2, -1, 7.5f)).r, 0.02f);  // far outside its 15-degree half angle
}

TEST_F(RenderForward, UnlitMaterialShowsItsColourExactly) {
    const Color teal{0.2f, 0.6f, 0.9f, 1};
    items.push_back(Item(quad, Vec3(0, 0, 2), teal));
    // The sun is here to show that it has no effect; the missing ambient light must not darken the
    // quad either.
    LightData sun;
    sun.type = LightType::Directional;
    lights.push_back(sun);
    const Color centre = Render().At(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(Near(centre, teal)) << Describe(centre);
}

TEST_F(RenderForward, CullingMaskHidesALayer) {
    items.push_back(Item(quad, Vec3(-1, 0, 3), kWhite));
    items.push_back(Item(quad, Vec3(1, 0, 3), kWhite));
    items[1].layer = 8;
    // Bit n of the mask stands for layer n, so this camera sees every layer but 8.
    camera.cullingMask = ~(1u << 8);
    const Image image = Render();
    EXPECT_TRUE(Near(PixelAt(image, camera, Vec3(-1, 0, 3)), kWhite));
    EXPECT_TRUE(Near(PixelAt(image, camera, Vec3(1, 0, 3)), kBlack));
    // An item hidden by the mask counts as culled in the statistics.
    EXPECT_EQ(renderer->stats().culled, 1);
}

TEST_F(RenderForward, FrameWithoutCamerasIsBlack) {
    // The quad is in the list, but without a camera nothing may draw it, and the frame still has
    // to be cleared.
    items.push_back(Item(quad, Vec3(0, 0, 2), kWhite));
    const Image image = Render({});
    for (int y = 0; y < kHeight; y += 15)
        for (int x = 0; x < kWidth; x += 15) ASSERT_TRUE(Near(image.At(x, y), kBlack)) << x << "," << y;
}

TEST_F(RenderForward, SkyboxClearDrawsTheGradient) {
    camera.clearFlags = ClearFlags::Skybox;
    list.environment.skyZenith = kBlue;
    list.environment.skyHorizon = kWhite;
    list.environment.skyGround = kGreen;
    const Image image = Render();
    // The camera looks level, so the middle of the picture is the horizon.
    EXPECT_TRUE(Near(image.At(kWidth / 2, kHeight / 2), kWhite, 0.04f))
        << Describe(image.At(kWidth / 2, kHeight / 2));
    EXPECT_TRUE(Near(image.At(kWidth / 2, kHeight - 1), kGreen, 0.02f));
    const Color top = image.At(kWidth / 2, 0);
    // Blue is full in both white and the zenith colour, so it stays high all the way up. The
    // falling red is what shows that the gradient has left the horizon.
    EXPECT_GT(top.b, 0.9f);
    EXPECT_LT(top.r, 0.5f);
}

TEST_F(RenderForward, ASkylineStandsOnTheHorizonAllRoundAndLeavesTheSkyAboveIt) {
    // Looking level over an empty world: the skyline's colour shows in the band just above the horizon
    // in every direction one turns to, never higher up than its height, and not at all without one.
    camera.clearFlags = ClearFlags::Skybox;
    list.environment.skyZenith = kBlue;
    list.environment.skyHorizon = kWhite;
    list.environment.skyGround = kGreen;
    list.environment.skyline.color = kRed;
    list.environment.skyline.height = 0.08f;
    const auto redIn = [](const Image& image, int fromRow, int toRow) {
        int red = 0;
        for (int y = fromRow; y < toRow; ++y)
            for (int x = 0; x < kWidth; x += 2) red += image.At(x, y).r > 0.6f && image.At(x, y).b < 0.4f;
        return red;
    };
    const int horizon = kHeight / 2;
    for (const SkylineKind kind : {SkylineKind::City, SkylineKind::Mesas, SkylineKind::Hills}) {
        list.environment.skyline.kind = kind;
        for (const float heading : {0.0f, 90.0f, 180.0f, 270.0f}) {
            camera.rotation = Euler(0, heading, 0);
            const Image image = Render();
            EXPECT_GT(redIn(image, horizon - kHeight / 20, horizon - 1), 0)
                << static_cast<int>(kind) << " at " << heading;
            EXPECT_EQ(redIn(image, 0, horizon - kHeight / 5), 0) << "above its height";
        }
    }
    list.environment.skyline.kind = SkylineKind::None;
    EXPECT_EQ(redIn(Render(), 0, kHeight), 0);
}

TEST_F(RenderForward, LaterCamerasDrawOverEarlierOnesByTheirClearFlags) {
    // The red quad is near; the green one farther behind it, on a layer only the second camera sees.
    items.push_back(Item(quad, Vec3(0, 0, 2), kRed));
    // At twice the distance but eight times the size, the green quad reaches past the red one on
    // all sides.
    items.push_back(Item(quad, Vec3(0, 0, 4), kGreen, false, Vec3(8, 8, 1)));
    items[1].layer = 3;
    CameraView first = camera;
    first.backgroundColor = kBlue;
    // Only bit 0 is set, so the first camera draws the red quad on its default layer and leaves
    // out the green one on layer 3.
    first.cullingMask = 1u;
    CameraView second = camera;
    second.cullingMask = 1u << 3;

    second.clearFlags = ClearFlags::Depth;  // depth forgotten: green covers red
    Image image = Render({first, second});
    EXPECT_TRUE(Near(image.At(kWidth / 2, kHeight / 2), kGreen));

    second.clearFlags = ClearFlags::Nothing;  // depth kept: red stays in front, green fills around it
    image = Render({first, second});
    EXPECT_TRUE(Near(image.At(kWidth / 2, kHeight / 2), kRed));
    // Row 10 is near the top of the picture, above the red quad, where only green can cover the
    // first camera's blue.
    EXPECT_TRUE(Near(image.At(kWidth / 2, 10), kGreen));

    second.clearFlags = ClearFlags::SolidColor;  // everything before is gone
    second.backgroundColor = kWhite;
    // With an empty mask the second camera draws no items, so the white can come only from its
    // clear.
    second.cullingMask = 0;
    image = Render({first, second});
    EXPECT_TRUE(Near(image.At(kWidth / 2, kHeight / 2), kWhite));
}

TEST_F(RenderForward, ViewportRectLimitsTheCameraToItsPart) {
    CameraView right = camera;
    right.viewport = Rect{0.5f, 0.0f, 0.5f, 1.0f};
    right.backgroundColor = kRed;
    // There are no items, so both colours come from clearing. The second clear must stop at the
    // edge of its rect, or the left half would turn red too.
    const Image image = Render({camera, right});
    EXPECT_TRUE(Near(image.At(kWidth / 4, kHeight / 2), kBlack));
    EXPECT_TRUE(Near(image.At(3 * kWidth / 4, kHeight / 2), kRed));
}

TEST_F(RenderForward, FogBlendsDistantSurfacesIntoTheFogColour) {
    items.push_back(Item(quad, Vec3(0, 0, 20), kWhite, false, Vec3(50, 50, 1)));
    list.environment.fog.enabled = true;
    list.environment.fog.color = Color{0.5f, 0.5f, 0.5f, 1};
    // The quad is white and the fog 0.5. Where a share k of the surface is left, the result is 0.5
    // + 0.5 * k: linear fog has k = 0 and gives 0.5, while the squared mode has 0.05 * 20 = 1, so
    // k = exp(-1) and the result is about 0.684.
    struct Case {
        FogMode mode;
        float expected;
    };
    // Linear from 0 to 10 m hides the quad at 20 m; exp2 with 0.05/m leaves exp(-1) of it.
    const Case cases[] = {{FogMode::Linear, 0.5f}, {FogMode::ExponentialSquared, 0.5f + 0.5f * 0.3679f}};
    list.environment.fog.endDistance = 10;
    list.environment.fog.density = 0.05f;
    for (const Case& c : cases) {
        list.environment.fog.mode = c.mode;
        const Color centre = Render().At(kWidth / 2, kHeight / 2);
        EXPECT_NEAR(centre.r, c.expected, 0.02f) << static_cast<int>(c.mode);
    }
}

TEST_F(RenderForward, TransparentSurfacesBlendAfterOpaqueOnes) {
    // Listed first, drawn last; a sky drawn between the two does not take their place.
    items.push_back(Item(quad, Vec3(0, 0, 2), Color{1, 1, 1, 0.5f}));
    items.push_back(Item(quad, Vec3(0, 0, 5), kRed, false, Vec3(10, 10, 1)));
    for (ClearFlags clear : {ClearFlags::SolidColor, ClearFlags::Skybox}) {
        camera.clearFlags = clear;
        const Color centre = Render().At(kWidth / 2, kHeight / 2);
        EXPECT_TRUE(Near(centre, Color{1, 0.5f, 0.5f, 1}, 0.01f))
            << Describe(centre) << (clear == ClearFlags::Skybox ? " under a sky" : "");
    }
}

TEST_F(RenderForward, SkinnedInstancesTakeTheirPoseAndColoursFromTheirPaletteRowInOneCall) {
    // A cube whose top half follows joints 1 and 0 half and half and is coloured by slot 1, its bottom
    // half joint 0 alone and slot 0.
    const MeshData shape = MakePrimitive(PrimitiveShape::Cube);
    std::vector<SkinnedVertex> skin;
    for (const Vertex& v : shape.vertices) {
        const bool top = v.position.y > 0.0f;
        skin.push_back(top ? SkinnedVertex{{1, 0, 0, 0}, Vec4(0.5f, 0.5f, 0, 0), 1.0f}
                           : SkinnedVertex{{0, 0, 0, 0}, Vec4(1, 0, 0, 0), 0.0f});
    }
    const GpuMesh body = GpuMesh::UploadSkinned(shape, skin);
    // Row 0 stands the cube at x = -1.2; row 1 at x = 1.2 with joint 1 raised 0.8, so its top by 0.4.
    std::vector<Vec4> palette(2 * kJointPaletteWidth, Vec4(0.0f));
    const auto row = [&](int r, Vec3 bottom, Vec3 top) {
        Vec4* texels = palette.data() + static_cast<size_t>(r) * kJointPaletteWidth;
        PutJoint(glm::translate(Mat4(1.0f), bottom), texels);
        PutJoint(glm::translate(Mat4(1.0f), top), texels + 3);
        texels[kSlotColorTexel] = Vec4(1, 0, 0, 1);
        texels[kSlotColorTexel + 1] = Vec4(0, 1, 0, 1);
    };
    row(0, Vec3(-1.2f, 0, 5), Vec3(-1.2f, 0, 5));
    row(1, Vec3(1.2f, 0, 5), Vec3(1.2f, 0.8f, 5));
    for (int r = 0; r < 2; ++r) {
        DrawItem item = Item(body, kVec3Zero, kWhite);
        item.jointRow = r;
        item.posedBounds = Bounds{Vec3(-2, -1, 4), Vec3(2, 2, 6)};
        items.push_back(item);
    }
    list.jointPalette = palette;
    const Image image = Render();
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    // Each face blends from its bottom corners' colour to its top corners': the bottom half reads red, the
    // top half green.
    enum Seen { kNothing, kMostlyRed, kMostlyGreen };
    const struct {
        Vec3 at;
        Seen expected;
    } cases[] = {{Vec3(-1.2f, -0.3f, 4.5f), kMostlyRed},  {Vec3(-1.2f, 0.3f, 4.5f), kMostlyGreen},
                 {Vec3(-1.2f, 0.9f, 4.5f), kNothing},     {Vec3(1.2f, -0.3f, 4.5f), kMostlyRed},
                 {Vec3(1.2f, 0.75f, 4.5f), kMostlyGreen}, {Vec3(1.2f, 1.1f, 4.5f), kNothing},
                 {Vec3(0.0f, 0.0f, 4.5f), kNothing}};
    for (const auto& c : cases) {
        const Color p = PixelAt(image, camera, c.at);
        const Seen seen = p.r + p.g < 0.05f ? kNothing : p.r > p.g ? kMostlyRed : kMostlyGreen;
        EXPECT_EQ(seen, c.expected) << c.at.x << ", " << c.at.y << ": " << Describe(p);
    }
}

TEST_F(RenderForward, TextureTopRowShowsAtTheTop) {
    // The pixel at (1, 1) is not set below and keeps the white filling, so the four corners all
    // differ.
    Image checker = Image::Filled(2, 2, kWhite);
    checker.Set(0, 0, kRed);
    checker.Set(1, 0, kGreen);
    checker.Set(0, 1, kBlue);
    const Texture texture = Texture::FromImage(checker, SamplerDesc{false, false});
    // The quad is centred in the view and larger than the area sampled, so each quarter of the
    // picture shows one texel.
    items.push_back(Item(quad, Vec3(0, 0, 1), kWhite, false, Vec3(3, 3, 1)));
    // The material keeps the texture's address, so the texture has to outlive the render.
    items[0].material.mainTexture = &texture;
    const Image image = Render();
    EXPECT_TRUE(Near(image.At(kWidth / 4, kHeight / 4), kRed));
    EXPECT_TRUE(Near(image.At(3 * kWidth / 4, kHeight / 4), kGreen));
    EXPECT_TRUE(Near(image.At(kWidth / 4, 3 * kHeight / 4), kBlue));
    EXPECT_TRUE(Near(image.At(3 * kWidth / 4, 3 * kHeight / 4), kWhite));
}

TEST_F(RenderForward, BillboardsDrawOnTheirLayerOnly) {
    const std::vector<Billboard> sparks = {Billboard{Vec3(0, 0, 5), 2.0f, 0.0f, kRed}};
    BillboardGroup group;
    group.billboards = sparks;
    // Added to a black background, the billboard shows its own colour.
    group.blend = BlendMode::Additive;
    group.layer = 2;
    billboards.push_back(group);
    EXPECT_GT(Render().At(kWidth / 2, kHeight / 2).r, 0.9f);
    camera.cullingMask = ~(1u << 2);
    EXPECT_TRUE(Near(Render().At(kWidth / 2, kHeight / 2), kBlack));
}

TEST_F(RenderForward, EveryQualityLevelDrawsAtFullResolutionAndTheLowOnesSaveElsewhere) {
    // At 600 m the quad lies inside the draw distance of level 5 but beyond the 400 m of level 0,
    // so the same scene turns from white to black.
    items.push_back(Item(quad, Vec3(0, 0, 600), kWhite, false, Vec3(800, 800, 1)));
    renderer->SetQualityLevel(5);
    EXPECT_TRUE(Near(Render().At(kWidth / 2, kHeight / 2), kWhite));
    EXPECT_GT(renderer->sceneSamples(), 1);

    renderer->SetQualityLevel(0);  // 400 m of draw distance
    EXPECT_TRUE(Near(Render().At(kWidth / 2, kHeight / 2), kBlack));
    EXPECT_EQ(renderer->sceneSamples(), 0);

    for (int level = 0; level < kQualityLevelCount; ++level) {
        renderer->SetQualityLevel(level);
        // A frame is drawn before the sizes are read, so they are those in use at this level.
        Render();
        EXPECT_EQ(renderer->sceneWidth(), kWidth) << level;
        EXPECT_EQ(renderer->sceneHeight(), kHeight) << level;
        EXPECT_GE(renderer->shadowMapSize(), 1024) << level;
        if (level > 0) {
            // Neighbouring levels may share a value, but a higher one must never offer less.
            EXPECT_GE(GetQualityLevel(level).drawDistance, GetQualityLevel(level - 1).drawDistance) << level;
            EXPECT_GE(GetQualityLevel(level).maxLights, GetQualityLevel(level - 1).maxLights) << level;
        }
    }

    // Levels out of range are clamped, both when set on the renderer and when looked up: 99
    // becomes 5 and -3 becomes 0.
    renderer->SetQualityLevel(99);
    EXPECT_EQ(renderer->qualityLevel(), 5);
    EXPECT_EQ(GetQualityLevel(-3).drawDistance, GetQualityLevel(0).drawDistance);
}

TEST_F(RenderForward, TheSunsShadowFallsAlongItsRaysOnEveryQualityLevel) {
    // Seen from straight above: a lit floor and a box standing 2 m over it; the sun shines down at 45
    // degrees towards +x, so the box's shadow lies 2 m to its right and nothing darkens its left.
    camera.position = Vec3(0, 10, 0);
    // A quarter turn about the right axis tips the view from +Z straight down and leaves +x on the
    // right of the picture.
    camera.rotation = AngleAxis(90, kVec3Right);
    // Centred at -0.1 and 0.2 thick, so the floor's surface is at y = 0, where the samples are
    // taken.
    items.push_back(Item(cube, Vec3(0, -0.1f, 0), kWhite, true, Vec3(40, 0.2f, 40)));
    // The box spans heights 1.5 to 2.5. At 45 degrees a point moves sideways by its own height, so
    // the shadow covers x from -0.5 + 1.5 = 1 to 0.5 + 2.5 = 3. The samples at 2 and 3.5 are its
    // middle and half a metre past its end.
    items.push_back(Item(cube, Vec3(0, 2, 0), kRed, true));
    list.environment.ambientLight = Color{0.2f, 0.2f, 0.2f, 1};
    LightData sun;
    sun.type = LightType::Directional;
    sun.direction = glm::normalize(Vec3(1, -1, 0));
    sun.shadows = true;
    lights.push_back(sun);
    // Ambient light plus the cosine of 45 degrees, about 0.907. It holds for the floor and the
    // box's top alike, as both face straight up.
    const float lit = 0.2f + std::sqrt(0.5f);

    for (const int level : {0, 3, 5}) {
        renderer->SetQualityLevel(level);
        const Image image = Render();
        const Color shade = PixelAt(image, camera, Vec3(2, 0, 0));
        const Color left = PixelAt(image, camera, Vec3(-2, 0, 0));
        const Color beyond = PixelAt(image, camera, Vec3(3.5f, 0, 0));
        // The floor is read in green because the red box has none; a sample that hit the box by
        // mistake would show up as 0.
        EXPECT_NEAR(shade.g, 0.2f, 0.03f) << "in the shadow, level " << level << " " << Describe(shade);
        EXPECT_NEAR(left.g, lit, 0.03f) << "against the light, level " << level << " " << Describe(left);
        EXPECT_NEAR(beyond.g, lit, 0.03f) << "past the shadow, level " << level << " " << Describe(beyond);
        // The box's own top, in full sun, does not shadow itself.
        const Color top = PixelAt(image, camera, Vec3(0.2f, 2.5f, 0.2f));
        EXPECT_NEAR(top.r, lit, 0.03f) << "the box's top, level " << level << " " << Describe(top);
        EXPECT_GT(renderer->stats().shadowCasters, 0);
    }

    // A sun that casts no shadows, and a caster that is left out, leave the floor lit.
    lights[0].shadows = false;
    // The same spot that was in shadow above, so the change comes from the switch alone.
    EXPECT_NEAR(PixelAt(Render(), camera, Vec3(2, 0, 0)).g, lit, 0.03f);
    lights[0].shadows = true;
    items[1].castShadows = false;
    EXPECT_NEAR(PixelAt(Render(), camera, Vec3(2, 0, 0)).g, lit, 0.03f);
}

TEST_F(RenderForward, AKeptShadowFollowsItsCasterAndTheSun) {
    // As above, but the box stands still, so its shadow is kept from frame to frame: it must still
    // follow the box when it is put elsewhere and the sun when it turns, and a moving box's shadow
    // goes over the kept ones.
    camera.position = Vec3(0, 14, 0);
    camera.rotation = AngleAxis(90, kVec3Right);
    items.push_back(Item(cube, Vec3(0, -0.1f, 0), kWhite, true, Vec3(40, 0.2f, 40)));
    items.push_back(Item(cube, Vec3(0, 2, 0), kRed, true));
    for (DrawItem& item : items) item.still = true;
    list.environment.ambientLight = Color{0.2f, 0.2f, 0.2f, 1};
    LightData sun;
    sun.type = LightType::Directional;
    sun.direction = glm::normalize(Vec3(1, -1, 0));
    sun.shadows = true;
    lights.push_back(sun);
    renderer->SetQualityLevel(0);
    const auto shaded = [&](const Image& image, Vec3 at) { return PixelAt(image, camera, at).g < 0.35f; };

    for (int frame = 0; frame < 2; ++frame) {
        const Image image = Render();
        EXPECT_TRUE(shaded(image, Vec3(2, 0, 0))) << "frame " << frame;
        EXPECT_FALSE(shaded(image, Vec3(-2, 0, 0))) << "frame " << frame;
    }
    items[1].model = TRS(Vec3(0, 2, 4), kQuatIdentity, kVec3One);
    Image image = Render();
    EXPECT_FALSE(shaded(image, Vec3(2, 0, 0))) << "the old shadow is gone";
    EXPECT_TRUE(shaded(image, Vec3(2, 0, 4))) << "the shadow moved with its caster";

    lights[0].direction = glm::normalize(Vec3(-1, -1, 0));
    items.push_back(Item(cube, Vec3(0, 2, -4), kRed, true));
    image = Render();
    EXPECT_TRUE(shaded(image, Vec3(-2, 0, 4))) << "the shadow turned with the sun";
    EXPECT_FALSE(shaded(image, Vec3(2, 0, 4)));
    EXPECT_TRUE(shaded(image, Vec3(-2, 0, -4))) << "a moving caster's shadow over the kept map";
    EXPECT_FALSE(shaded(image, Vec3(2, 0, -4)));
}

TEST_F(RenderForward, TheGroundMeetsTheSkyAtTheHorizonWithoutAnEdge) {
    // Standing on a plain that runs far past the draw distance, looking at the horizon. Up the picture
    // the ground only ever comes nearer the fog's colour, the horizon is that colour, and the sky starts
    // from it: no band of another colour where the ground ends, whether the fog or the draw distance
    // ends it, and whatever the sky's horizon colour is beside the fog's.
    camera.clearFlags = ClearFlags::Skybox;
    camera.position = Vec3(0, 1.7f, 0);
    camera.farClipPlane = 5000;
    items.push_back(
        Item(cube, Vec3(0, -0.5f, 0), Color{0.35f, 0.45f, 0.25f, 1}, true, Vec3(20000, 1, 20000)));
    LightData sun;
    sun.type = LightType::Directional;
    sun.direction = glm::normalize(Vec3(0.3f, -1, 0.5f));
    sun.shadows = true;
    lights.push_back(sun);
    list.environment.ambientLight = Color{0.3f, 0.3f, 0.3f, 1};
    list.environment.skyZenith = Color{0.2f, 0.4f, 0.8f, 1};
    list.environment.skyHorizon = Color{0.75f, 0.82f, 0.9f, 1};
    list.environment.skyGround = Color{0.3f, 0.28f, 0.25f, 1};
    list.environment.fog.enabled = true;
    list.environment.fog.mode = FogMode::Linear;
    const Color fog{0.65f, 0.7f, 0.72f, 1};
    list.environment.fog.color = fog;
    list.environment.fog.startDistance = 50;
    const auto apart = [](Color a, Color b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };

    struct Case {
        int level;
        float fogEnd;
    };
    // At level 0 the draw distance (400 m) ends the ground before a fog of 900 m does; at 5 the fog does.
    for (const Case c : {Case{0, 900}, Case{5, 900}, Case{0, 200}}) {
        renderer->SetQualityLevel(c.level);
        list.environment.fog.endDistance = c.fogEnd;
        const Image image = Render();
        const int horizon = kHeight / 2;
        for (int y = kHeight - 2; y >= horizon; --y) {
            const Color below = image.At(kWidth / 2, y + 1);
            const Color here = image.At(kWidth / 2, y);
            ASSERT_LE(apart(here, fog), apart(below, fog) + 0.01f)
                << "level " << c.level << ", fog to " << c.fogEnd << " m: row " << y << " " << Describe(here)
                << " is farther from the fog than the row below it " << Describe(below);
        }
        for (int y = horizon - 3; y < horizon; ++y)
            EXPECT_LT(apart(image.At(kWidth / 2, y), fog), 0.03f)
                << "level " << c.level << ", fog to " << c.fogEnd << " m: row " << y << " "
                << Describe(image.At(kWidth / 2, y));
        EXPECT_GT(image.At(kWidth / 2, 0).b, 0.8f) << "sky at the top";
        EXPECT_LT(image.At(kWidth / 2, kHeight - 1).b, 0.4f) << "ground at the bottom";
    }
}

}  // namespace
}  // namespace ls
