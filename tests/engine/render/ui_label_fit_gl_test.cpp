// A button's label keeps inside its button on the phone shapes the game supports: drawn in a real window
// at 19.5:9, 16:9 and 4:3 through a canvas that scales with the screen's height, as the HUD's does, a
// label too wide for its box at its authored size is drawn smaller, whole and readable, and nothing of
// it falls outside the box; one left to run over shows that the check sees a spill.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "gl_fixture.h"

namespace ls {
namespace {

struct Shape {
    const char* name;
    int width, height;
};

// Test listings name the shape, not the bytes of the struct.
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

class LabelFit : public testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        UseOffscreenVideoWithoutDisplay();
        WindowDesc desc;
        desc.width = GetParam().width;
        desc.height = GetParam().height;
        desc.resizable = false;
        window = Window::Open(desc);
        ASSERT_NE(window, nullptr) << "no window: see the log above";
        RegisterRenderComponents();
        RegisterUiComponents();
        app = std::make_unique<Application>();
        ASSERT_TRUE(app->GetSubsystem<RenderSystem>().Attach(window.get()));
        app->GetSubsystem<UiSystem>();
        auto* camera = GameObject::Create("Eye")->AddComponent<Camera>();
        camera->clearFlags = ClearFlags::SolidColor;
        camera->backgroundColor = Color{0, 0, 0, 1};
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->referenceResolution = Vec2(1920, 1080);
        canvas->matchWidthOrHeight = 1;
    }
    void TearDown() override {
        if (app) app->GetSubsystem<RenderSystem>().Attach(nullptr);
        app.reset();
        window.reset();
    }

    // A label of `fontSize` in a 180 x 70 box at the middle of the screen, as a HUD button's.
    Text* Label(const char* text, float fontSize, bool fit) {
        GameObject* o = GameObject::Create("Label", &GameObject::Find("Canvas")->transform());
        auto* layout = o->AddComponent<RectTransform>();
        layout->sizeDelta = Vec2(180, 70);
        auto* label = o->AddComponent<Text>();
        label->text = text;
        label->fontSize = fontSize;
        label->alignment = TextAnchor::MiddleCenter;
        label->bold = true;
        label->shrinkToFit = fit;
        return label;
    }

    Image Frame() {
        // A parameterised test's name holds a '/', which no file name may.
        std::string path = TempPngPath();
        std::replace(path.begin() + static_cast<long>(path.rfind("render_")), path.end(), '/', '_');
        std::filesystem::remove(path);
        app->GetSubsystem<RenderSystem>().RequestScreenshot(path);
        app->RunFrame();
        std::string error;
        std::optional<Image> image = LoadImage(path, error);
        std::filesystem::remove(path);
        return image ? *image : Image{};
    }

    // Lit pixels inside and outside the box the label was given (screen pixels, y down).
    struct Count {
        int inside = 0, outside = 0;
    };
    Count LitPixels(const Image& image) const {
        const float scale = static_cast<float>(image.height) / 1080.0f;
        const float w = 180 * scale, h = 70 * scale;
        const float x0 = (image.width - w) / 2, y0 = (image.height - h) / 2;
        Count count;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                if (image.At(x, y).r < 0.5f) continue;
                const bool in = x >= x0 - 1 && x <= x0 + w + 1 && y >= y0 - 1 && y <= y0 + h + 1;
                ++(in ? count.inside : count.outside);
            }
        return count;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Application> app;
};

TEST_P(LabelFit, ALabelTooWideForItsButtonIsDrawnSmallerInsideIt) {
    Label("BREATH", 80, true);
    const Image image = Frame();
    ASSERT_FALSE(image.empty());
    const Count lit = LitPixels(image);
    EXPECT_EQ(lit.outside, 0) << GetParam().name << ": the label spills out of its button";
    EXPECT_GT(lit.inside, image.height / 3) << GetParam().name << ": the label is drawn";
}

TEST_P(LabelFit, ALabelLeftAtItsSizeRunsOver) {
    Label("BREATH", 80, false);
    const Count lit = LitPixels(Frame());
    EXPECT_GT(lit.outside, 0) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Phones, LabelFit,
                         testing::Values(Shape{"19.5:9", 780, 360}, Shape{"16:9", 640, 360},
                                         Shape{"4:3", 480, 360}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name == std::string("19.5:9") ? "Tall"
                                                : info.param.name == std::string("16:9") ? "Wide"
                                                                                         : "Square");
                         });

}  // namespace
}  // namespace ls
