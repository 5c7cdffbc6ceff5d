// A scenario's hand: mouse, wheel, fingers and keys put on SDL's event queue reach the input layer and
// the UI through the scenario's view as the window's own events do, at the pace asked for.

#include "app/scenario/person_hand.h"

#include <SDL2/SDL_mouse.h>
#include <gtest/gtest.h>

#include "app/scenario/scenario_view.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_system.h"

namespace longshot {
namespace {

// A 1920 x 1080 view (a pixel for each reference pixel of the canvas) with a "Fire1" TouchButton of
// 200 x 200 pixels in its bottom right corner; every frame adds up what the game read.
class PersonHandTest : public ::testing::Test {
  protected:
    PersonHandTest() {
        ls::RegisterUiComponents();
        ls::Ui().SetScreenSize(1920, 1080);
        ls::GameObject* canvas = ls::GameObject::Create("Canvas");
        canvas->AddComponent<ls::Canvas>();
        ls::GameObject* button = ls::GameObject::Create("FireButton", &canvas->transform());
        auto* layout = button->AddComponent<ls::RectTransform>();
        layout->anchorMin = layout->anchorMax = layout->pivot = {0.0f, 0.0f};
        layout->anchoredPosition = {1720.0f, 0.0f};
        layout->sizeDelta = {200.0f, 200.0f};
        button->AddComponent<ls::UiImage>();
        button->AddComponent<ls::TouchButton>()->buttonName = "Fire1";
    }

    std::string Step() {
        if (!view.BeginFrame()) return "closed";
        app.RunFrame();
        ++frames;
        const ls::InputSystem& input = ls::Input();
        look += ls::Vec2(input.GetAxis("Mouse X"), input.GetAxis("Mouse Y"));
        notches += input.GetAxis("Mouse ScrollWheel");
        if (input.GetButton("Fire1")) ++fireFrames;
        if (input.GetKey(ls::KeyCode::LeftShift) && input.GetButton("Breath")) ++breathFrames;
        return {};
    }

    ls::Application app;
    ScenarioView view;
    PersonHand hand{[this] { return Step(); }};
    int frames = 0;
    ls::Vec2 look{0.0f, 0.0f};
    float notches = 0.0f;
    int fireFrames = 0;
    int breathFrames = 0;
};

TEST_F(PersonHandTest, ADragTurnsTheLookByItsLengthAtItsSpeed) {
    // 360 pixels at 600 a second: 0.6 s of motion between the press and the release.
    ASSERT_EQ(hand.Drag({400.0f, 300.0f}, {616.0f, 12.0f}, 600.0f), "");
    const int motion = static_cast<int>(0.6f * static_cast<float>(ls::Time::TargetFrameRate()) + 0.5f);
    EXPECT_EQ(frames, motion + 2);
    EXPECT_NEAR(look.x, 216.0f / 1920.0f, 1e-5f);
    EXPECT_NEAR(look.y, 288.0f / 1920.0f, 1e-5f) << "up the screen is up (in screen widths, as across)";
    EXPECT_EQ(fireFrames, 0) << "the left button never fires";
}

TEST_F(PersonHandTest, ClicksGoToWhatIsUnderThemAndTheRightButtonFiresOverTheView) {
    ASSERT_EQ(hand.Click(SDL_BUTTON_LEFT, {1820.0f, 980.0f}, 0.1f), "");
    EXPECT_GT(fireFrames, 0) << "the FIRE button held while the left button was down on it";
    fireFrames = 0;
    ASSERT_EQ(hand.Click(SDL_BUTTON_RIGHT, {960.0f, 540.0f}, 0.1f), "");
    EXPECT_GT(fireFrames, 0);
    EXPECT_EQ(look, ls::Vec2(0.0f, 0.0f)) << "clicks turn nothing";
}

TEST_F(PersonHandTest, TheWheelAndAPinchZoomByNotches) {
    ASSERT_EQ(hand.Wheel(-3, {960.0f, 540.0f}), "");
    EXPECT_FLOAT_EQ(notches, -3.0f);
    notches = 0.0f;
    // Spreading the fingers by a fifth of the screen's height is two notches forward.
    ASSERT_EQ(hand.Pinch({960.0f, 540.0f}, 100.0f, 316.0f, 300.0f), "");
    EXPECT_NEAR(notches, 216.0f / 1080.0f * SdlInput::kPinchNotchesPerScreenHeight, 1e-4f);
    EXPECT_EQ(look, ls::Vec2(0.0f, 0.0f)) << "two fingers zoom, they do not turn the view";
}

TEST_F(PersonHandTest, LeftShiftHeldIsTheBreathUntilLetGo) {
    ASSERT_EQ(hand.Key(SDLK_LSHIFT, true), "");
    ASSERT_EQ(hand.Rest(0.5f), "");
    ASSERT_EQ(hand.Key(SDLK_LSHIFT, false), "");
    ASSERT_EQ(hand.Rest(0.2f), "");
    EXPECT_EQ(breathFrames,
              1 + static_cast<int>(0.5f * static_cast<float>(ls::Time::TargetFrameRate()) + 0.5f));
}

}  // namespace
}  // namespace longshot
