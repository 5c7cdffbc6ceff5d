// Scenes made of components, drawn by the render system into a real window and checked through the
// PNG screenshot: where a lit object lands, UI text and a radial fill, disabled cameras, culling masks,
// depth order, particles, deformed meshes and quality levels.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/application.h"
#include "engine/math/quaternion.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_environment.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/gui.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "gl_fixture.h"

namespace ls {
namespace {

const Color kBlack{0, 0, 0, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kWhite{1, 1, 1, 1};

// Each test gets its own Application, with its own scene, while the window and renderer are shared
// by the suite. Tests build a scene with the helpers, call Frame() and look at pixels of the image
// it returns.
class RenderSystemScene : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        // A failed ASSERT in the base SetUp() leaves only that function, so this check keeps the
        // rest from using a null window or renderer.
        if (HasFatalFailure()) return;
        RegisterRenderComponents();
        app = std::make_unique<Application>();
        ASSERT_TRUE(render().Attach(window.get()));
        // With black ambient light, a lit surface gets its brightness from the scene's lights
        // alone, so black means unlit.
        GameObject::Create("Environment")->AddComponent<RenderEnvironment>()->environment.ambientLight =
            kBlack;
    }
    // The Application goes while the shared window it is attached to is still open; the suite
    // closes that later.
    void TearDown() override { app.reset(); }

    RenderSystem& render() { return app->GetSubsystem<RenderSystem>(); }

    Camera* MakeCamera(const char* name, Color background = kBlack) {
        auto* camera = GameObject::Create(name)->AddComponent<Camera>();
        camera->clearFlags = ClearFlags::SolidColor;
        camera->backgroundColor = background;
        return camera;
    }
    // Unlit by default, so the box shows its plain material colour and the tests can compare
    // pixels without working out shading.
    MeshRenderer* MakeBox(const char* name, Vec3 position, Color color, bool lit = false) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<MeshRenderer>();
        box->material.color = color;
        box->material.lit = lit;
        return box;
    }

    /// Runs one frame and returns its screenshot.
    Image Frame() {
        // An older file is removed first, so an image that loads can only come from this frame.
        // The request must precede RunFrame(), which does the drawing. If no file appears the
        // result is an empty image, which the minimised window test relies on.
        const std::string path = TempPngPath();
        std::filesystem::remove(path);
        render().RequestScreenshot(path);
        app->RunFrame();
        std::string error;
        std::optional<Image> image = LoadImage(path, error);
        std::filesystem::remove(path);
        return image ? *image : Image{};
    }
    // Screen points count up from the bottom while image rows count down from the top. In a 180
    // pixel high image, a point at y = 0.5 is in row 179 and one at y = 179.5 is in row 0.
    static Color PixelOf(const Image& image, const Camera& camera, Vec3 world) {
        const Vec3 p = camera.WorldToScreenPoint(world);  // from the bottom left
        return image.At(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
    }

    std::unique_ptr<Application> app;
};

TEST_F(RenderSystemScene, LitObjectShowsWhereItStands) {
    Camera* camera = MakeCamera("Eye");
    GameObject::Create("Sun")->AddComponent<Light>()->type = LightType::Directional;  // shines along +Z
    MakeBox("Crate", Vec3(1.0f, 0.5f, 4.0f), kRed, true);
    const Image image = Frame();
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(app->GetSubsystem<Platform>().screenWidth(), kWidth);
    // The box is 1 m deep and centred at z = 4, so the face towards the camera is at 3.5.
    const Color crate = PixelOf(image, *camera, Vec3(1.0f, 0.5f, 3.5f));
    EXPECT_TRUE(Near(crate, kRed)) << Describe(crate);
    // The mirrored position holds nothing, so a picture flipped left to right would fail here.
    EXPECT_TRUE(Near(PixelOf(image, *camera, Vec3(-1.0f, 0.5f, 3.5f)), kBlack));

    // Its light switched off, the lit crate goes dark.
    GameObject::Find("Sun")->GetComponent<Light>()->SetEnabled(false);
    EXPECT_TRUE(Near(PixelOf(Frame(), *camera, Vec3(1.0f, 0.5f, 3.5f)), kBlack));
}

TEST_F(RenderSystemScene, DisabledCameraDrawsNothing) {
    Camera* eye = MakeCamera("Eye", kGreen);
    Camera* overlay = MakeCamera("Overlay", kWhite);
    // At a greater depth this camera would draw after the first and cover the picture with white
    // if it were not switched off.
    overlay->depth = 1;
    overlay->SetEnabled(false);
    MakeBox("Crate", Vec3(0, 0, 3), kRed);
    Image image = Frame();
    EXPECT_TRUE(Near(image.At(5, 5), kGreen));
    EXPECT_TRUE(Near(image.At(kWidth / 2, kHeight / 2), kRed));

    eye->SetEnabled(false);  // no camera left: the screen stays black
    image = Frame();
    EXPECT_TRUE(Near(image.At(5, 5), kBlack));
    EXPECT_TRUE(Near(image.At(kWidth / 2, kHeight / 2), kBlack));
}

TEST_F(RenderSystemScene, CullingMaskHidesALayer) {
    Camera* camera = MakeCamera("Eye");
    MakeBox("Seen", Vec3(-1, 0, 4), kWhite);
    MeshRenderer* hidden = MakeBox("Hidden", Vec3(1, 0, 4), kWhite);
    hidden->gameObject().SetLayer(9);
    // Clears bit 9, the hidden box's layer, and leaves the other bits set. The value -1 used
    // further down has each bit set, so the same box comes back.
    camera->cullingMask = ~(1 << 9);
    Image image = Frame();
    EXPECT_TRUE(Near(PixelOf(image, *camera, Vec3(-1, 0, 3.5f)), kWhite));
    EXPECT_TRUE(Near(PixelOf(image, *camera, Vec3(1, 0, 3.5f)), kBlack));
    camera->cullingMask = -1;
    EXPECT_TRUE(Near(PixelOf(Frame(), *camera, Vec3(1, 0, 3.5f)), kWhite));
}

TEST_F(RenderSystemScene, CamerasDrawInDepthOrder) {
    Camera* red = MakeCamera("Red", kRed);
    Camera* green = MakeCamera("Green", kGreen);
    red->depth = 1;  // made first, drawn last
    // The cameras fill the whole screen with their background, so the centre shows whichever drew
    // last.
    EXPECT_TRUE(Near(Frame().At(kWidth / 2, kHeight / 2), kRed));
    green->depth = 2;
    EXPECT_TRUE(Near(Frame().At(kWidth / 2, kHeight / 2), kGreen));
}

TEST_F(RenderSystemScene, UiTextAndRadialFillDrawOverTheScene) {
    MakeCamera("Eye", Color{0, 0, 1, 1});
    Font* font = render().uiFont(true);
    ASSERT_NE(font, nullptr);
    TextStyle style;
    style.size = 32;
    const Rect textBox{20, 20, 200, 40};
    const Rect dial{220, 60, 80, 80};  // centre (260, 100)
    // The subscription is held in a local, so the callback and the variables it captures by
    // reference are still there when Frame() draws.
    const Subscription overlay = render().drawOverlay.Subscribe([&](UiBatch& ui) {
        ui.DrawText(*font, style, "00:45", textBox, kWhite);
        // The fill covers a quarter, starts at origin 2, which is the top here, and runs
        // clockwise.
        ui.DrawFilledRect(dial, kRed, nullptr, ImageFill{FillMethod::Radial360, 0.25f, 2, true});
    });
    const Image image = Frame();

    // White text inside its box, nothing white outside it.
    int inside = 0, outside = 0;
    // The scan stops at x = 200, short of the dial that begins at 220. Pixels are tested by their
    // centres, hence the added 0.5.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < 200; ++x)
            if (Near(image.At(x, y), kWhite, 0.1f))
                (textBox.Contains(Vec2(x + 0.5f, y + 0.5f)) ? inside : outside)++;
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    // A quarter from the top, clockwise: only the top right quarter of the dial is red.
    EXPECT_TRUE(Near(image.At(280, 80), kRed));
    // The samples lie 20 pixels from the centre both ways. The top left and bottom right quarters
    // border the filled one, so a wrong direction or starting side would colour one of them.
    EXPECT_TRUE(Near(image.At(240, 80), Color{0, 0, 1, 1}));
    EXPECT_TRUE(Near(image.At(280, 120), Color{0, 0, 1, 1}));
}

/// Draws one white label from the GUI stage.
class GuiLabel : public Component {
  public:
    // The label sits at the lower left, below the name box, which ends at y = 120, so its white
    // pixels can be counted apart from the canvas text.
    void OnGui() {
        GuiStyle style;
        style.fontSize = 16;
        Gui::Label(Rect{10, 150, 100, 24}, "GUI", style);
    }
};

TEST_F(RenderSystemScene, UiCanvasesTextCaretAndGuiDrawWhereTheyShould) {
    RegisterUiComponents();
    app->GetSubsystem<UiSystem>();
    const Color blue{0, 0, 1, 1};
    MakeCamera("Eye", blue);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>()->referenceResolution = Vec2(kWidth, kHeight);  // a pixel a pixel
    // Places a rectangle by its lower left corner, as the UI measures.
    const auto place = [&](const char* name, Rect rect, GameObject* parent) {
        GameObject* o = GameObject::Create(name, &parent->transform());
        auto* layout = o->AddComponent<RectTransform>();
        // With anchors and pivot all at the parent's lower left corner, anchoredPosition is that
        // corner's offset and sizeDelta is the full size.
        layout->anchorMin = layout->anchorMax = layout->pivot = Vec2(0, 0);
        layout->anchoredPosition = Vec2(rect.x, rect.y);
        layout->sizeDelta = Vec2(rect.width, rect.height);
        return o;
    };
    // Canvas heights count from the bottom and image rows from the top, so the box's top row is
    // 180 - 120 - 40 = 20. In the same way the dial starts at 60 and the name box at 90.
    auto* timer = place("Timer", {20, 120, 120, 40}, canvas)->AddComponent<Text>();
    timer->text = "00:45";
    timer->fontSize = 28;
    auto* dial = place("Dial", {220, 40, 80, 80}, canvas)->AddComponent<UiImage>();
    dial->color = kRed;
    dial->fillMethod = ImageFillMethod::Radial360;
    dial->fillOrigin = 2;
    dial->SetFillAmount(0.25f);
    GameObject* nameBox = place("Name", {20, 60, 150, 30}, canvas);
    auto* field = nameBox->AddComponent<InputField>();
    // The label is a child of the name box, so (0, 0) is that box's corner and not the canvas's.
    auto* label = place("Label", {0, 0, 150, 30}, nameBox)->AddComponent<Text>();
    label->fontSize = 20;
    // The field is linked to its label before text goes in, so the typed name has a place to be
    // shown.
    field->textComponent = Handle<Text>(label);
    field->InsertText("Ann");
    GameObject::Create("Gui")->AddComponent<GuiLabel>();

    const Image image = Frame();
    ASSERT_FALSE(image.empty());
    // Top-left based boxes: the timer (20, 20, 120, 40), the dial (220, 60, 80, 80), the name (20, 90, 150,
    // 30).
    const auto whiteIn = [&](Rect box) {
        int count = 0;
        for (int y = static_cast<int>(box.y); y < box.yMax(); ++y)
            for (int x = static_cast<int>(box.x); x < box.xMax(); ++x)
                count += Near(image.At(x, y), kWhite, 0.1f);
        return count;
    };
    EXPECT_GT(whiteIn({20, 20, 120, 40}), 80);
    EXPECT_GT(whiteIn({20, 90, 150, 30}), 40);
    EXPECT_GT(whiteIn({10, 150, 100, 24}), 20);
    // The first strip lies left of the timer and name boxes and ends above the GUI label at y =
    // 150. The second is the gap between the name box, which ends at 170, and the dial at 220.
    EXPECT_EQ(whiteIn({0, 0, 20, 150}) + whiteIn({170, 0, 50, kHeight}), 0);  // nothing strays between
    EXPECT_TRUE(Near(image.At(280, 80), kRed));
    EXPECT_TRUE(Near(image.At(240, 80), blue));
    EXPECT_TRUE(Near(image.At(280, 120), blue));

    // The caret stands just after "Ann": a column of white as tall as the line.
    Font* font = render().uiFont();
    // The name box starts at x = 20, and the width of the text at the label's size of 20 is added
    // to it.
    const int caretX = 20 + static_cast<int>(std::lround(MeasureText(*font, 20, "Ann").x));
    int tallest = 0;
    // Looks one column to either side to allow for rounding, and keeps the column with the most
    // white pixels.
    for (int x = caretX - 1; x <= caretX + 1; ++x) {
        int run = 0;
        for (int y = 90; y < 120; ++y) run += Near(image.At(x, y), kWhite, 0.1f);
        tallest = std::max(tallest, run);
    }
    // Ascent plus descent is the height of the line; two pixels are allowed for soft or rounded
    // ends.
    EXPECT_GE(tallest, static_cast<int>(font->Ascent(20) + font->Descent(20)) - 2);
    EXPECT_EQ(Gui::TextureSize("textures/none"), Vec2(0, 0));  // the renderer answers the GUI's size queries
}

TEST_F(RenderSystemScene, ParticlesAndBentMeshesAreDrawn) {
    Camera* camera = MakeCamera("Eye");
    GameObject* sparksObject = GameObject::Create("Sparks");
    sparksObject->transform().SetPosition(Vec3(-1.5f, 0, 6));
    auto* sparks = sparksObject->AddComponent<ParticleSystem>();
    // With no steady emission, the three particles emitted by hand are the only ones. Zero speed
    // and radius keep them stacked at the object's position, where additive blending sums their
    // red.
    sparks->settings().emissionRate = 0;
    sparks->settings().startSpeed = {0, 0};
    sparks->settings().startSize = {1.5f, 1.5f};
    sparks->settings().radius = 0;
    sparks->settings().startColor = kRed;
    sparks->settings().blend = BlendMode::Additive;
    sparks->Emit(3);

    // A capsule whose head bone has moved one metre to the right.
    GameObject* body = GameObject::Create("Body");
    // The capsule reaches 1 m up and down from its centre, from -1.5 to 0.5, which is where the
    // hips and head bones are placed.
    body->transform().SetPosition(Vec3(1, -0.5f, 6));
    GameObject* hips = GameObject::Create("Hips");
    hips->transform().SetPosition(Vec3(1, -1.5f, 6));
    GameObject* head = GameObject::Create("Head");
    head->transform().SetPosition(Vec3(1, 0.5f, 6));
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->material.color = kWhite;
    skin->material.lit = false;
    skin->bones = {Handle<GameObject>(hips), Handle<GameObject>(head)};
    // Records the rest pose with the head still at x = 1; moving the head before this call would
    // leave nothing to bend.
    skin->Bind();
    head->transform().SetPosition(Vec3(2, 0.5f, 6));

    const Image image = Frame();
    EXPECT_GT(PixelOf(image, *camera, Vec3(-1.5f, 0, 6)).r, 0.9f);
    // Points on the capsule's bent axis: the top has followed the head, the bottom stayed with the hips.
    EXPECT_TRUE(Near(PixelOf(image, *camera, Vec3(1.95f, 0.2f, 6)), kWhite));
    EXPECT_TRUE(Near(PixelOf(image, *camera, Vec3(1, -1.3f, 6)), kWhite));
    // At rest the capsule would cover this point: at height 0.3 its round top reaches 0.4 to
    // either side of x = 1, from 0.6 to 1.4.
    EXPECT_TRUE(Near(PixelOf(image, *camera, Vec3(0.9f, 0.3f, 6)), kBlack));  // where the top was
}

TEST_F(RenderSystemScene, QualityLevelComesFromThePlatform) {
    Camera* camera = MakeCamera("Eye");
    GameObject* far = GameObject::Create("Far wall");
    // At 450 m the wall lies beyond the 400 m drawn at level 0, and its 600 m size makes it cover
    // the centre of the view whenever it is drawn.
    far->transform().SetPosition(Vec3(0, 0, 450));
    far->transform().SetLocalScale(Vec3(600, 600, 1));
    far->AddComponent<MeshRenderer>()->material.lit = false;
    // The level is set on the platform and not on the renderer, so the change in the picture shows
    // that it is passed on.
    app->GetSubsystem<Platform>().SetQualityLevel(5);
    EXPECT_TRUE(Near(Frame().At(kWidth / 2, kHeight / 2), kWhite));
    app->GetSubsystem<Platform>().SetQualityLevel(0);  // 400 m of draw distance
    EXPECT_TRUE(Near(Frame().At(kWidth / 2, kHeight / 2), kBlack));
    (void)camera;
}

TEST_F(RenderSystemScene, MinimisedWindowSkipsDrawingUntilRestored) {
    MakeCamera("Eye", kGreen);
    // Takes in events already waiting, so that an earlier window event cannot mix with the ones
    // pushed below.
    window->PollEvents();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // The event carries this window's ID, which ties it to the window under test.
    e.window.windowID = SDL_GetWindowID(window->handle());
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&e);
    window->PollEvents();
    ASSERT_TRUE(window->minimised());
    EXPECT_TRUE(Frame().empty());  // no frame shown, so no screenshot yet
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    // SDL copies a pushed event into its queue, so the same struct can be changed and pushed
    // again.
    SDL_PushEvent(&e);
    window->PollEvents();
    // Both calls of Frame() use the same path, since it is made from the process and test names,
    // so a request left over from the skipped frame would name this same file.
    EXPECT_TRUE(Near(Frame().At(5, 5), kGreen));
}

}  // namespace
}  // namespace ls
