// The immediate-mode GUI: what OnGui hooks draw is collected per frame for the renderer.

#include "engine/ui/gui.h"

#include "tests/engine/ui/ui_fixture.h"

namespace ls::test {
namespace {

// A frame-time readout and a crosshair, drawn as the game's overlays draw them.
class Overlay : public Component {
  public:
    bool drawInUpdate = false;
    void OnUpdate() {
        // Runs outside OnGui, so this label must never reach the collected commands.
        if (drawInUpdate) Gui::Label({0, 0, 10, 10}, "too early");
    }
    void OnGui() {
        const int w = Gui::ScreenWidth();
        const int h = Gui::ScreenHeight();
        GuiStyle style;
        style.alignment = TextAnchor::UpperCenter;
        // Integer arithmetic that multiplies first: 720 * 8 / 100 is 57, the fraction dropped
        // before the cast. Writing 8 / 100 first would give 0.
        style.fontSize = static_cast<float>(h * 8 / 100);
        style.textColor = {2.0f, 0.0f, 0.5f, 1.0f};
        // The height is cut the same way: 720 * 2 / 100 gives 14.
        Gui::Label({0, 0, static_cast<float>(w), static_cast<float>(h * 2 / 100)}, "16.7 ms (60 fps)", style);
        const Vec2 size = Gui::TextureSize("ui/crosshair");
        Gui::SetColor({1, 0, 0, 1});
        // Centres the texture at its own size. For 64 x 32 on 1280 x 720 the corner is (1280 - 64)
        // / 2 = 608 and (720 - 32) / 2 = 344.
        Gui::DrawTexture({(w - size.x) / 2, (h - size.y) / 2, size.x, size.y}, "ui/crosshair");
        // Puts the tint back to white so that red does not carry over to later draws.
        Gui::SetColor({1, 1, 1, 1});
    }
};

TEST_F(UiTest, OnGuiDrawsAreCollectedEveryFrameAfresh) {
    // The screen size and the texture query must be in place before the frame runs, because OnGui
    // reads both while drawing.
    ui.SetScreenSize(1280, 720);
    ui.SetTextureSizeQuery(
        [](std::string_view name) { return name == "ui/crosshair" ? Vec2(64, 32) : Vec2(0, 0); });
    auto* overlay = GameObject::Create("Overlay")->AddComponent<Overlay>();
    app.RunFrame();

    auto commands = ui.guiCommands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, GuiCommandKind::Label);
    EXPECT_EQ(commands[0].rect, (Rect{0, 0, 1280, 14}));
    EXPECT_EQ(commands[0].text, "16.7 ms (60 fps)");
    EXPECT_EQ(commands[0].fontSize, 57.0f);
    EXPECT_EQ(commands[0].alignment, TextAnchor::UpperCenter);
    EXPECT_EQ(commands[0].color, (Color{2.0f, 0.0f, 0.5f, 1.0f})) << "left for the renderer to saturate";
    EXPECT_EQ(commands[1].kind, GuiCommandKind::Texture);
    EXPECT_EQ(commands[1].text, "ui/crosshair");
    EXPECT_EQ(commands[1].rect, (Rect{608, 344, 64, 32}));
    EXPECT_EQ(commands[1].color, (Color{1, 0, 0, 1}));

    app.RunFrame();
    EXPECT_EQ(ui.guiCommands().size(), 2u) << "drawn again, not piled up";

    // With nothing drawing, the list must come out empty and not keep the previous frame's
    // commands.
    overlay->SetEnabled(false);
    app.RunFrame();
    EXPECT_TRUE(ui.guiCommands().empty());

    overlay->drawInUpdate = true;
    overlay->SetEnabled(true);
    app.RunFrame();
    // The two commands are the label and texture from OnGui; a third would be "too early".
    EXPECT_EQ(ui.guiCommands().size(), 2u) << "a draw outside OnGui is dropped";
    EXPECT_EQ(Gui::TextureSize("ui/unknown"), Vec2(0, 0));
}

}  // namespace
}  // namespace ls::test
