// Down, held and up within frames, from every kind of source.

#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"

namespace ls {
namespace {

// Drives the input system through whole application frames and checks which of the down, held and
// up states each frame reports. A test changes a button, key or axis on the shared system, runs a
// frame and then reads the state, because what is set between frames shows in the frame that
// follows. Seen gathers the three button states so that one comparison checks them together.
class InputTest : public ::testing::Test {
  protected:
    Application app;
    // Members are built in declaration order, so app must stay above this line: Input() is called
    // once the application exists.
    InputSystem& input = Input();
    struct Seen {
        bool down, held, up;
        bool operator==(const Seen&) const = default;
    };
    Seen Fire() const {
        return {input.GetButtonDown("Fire1"), input.GetButton("Fire1"), input.GetButtonUp("Fire1")};
    }
};

TEST_F(InputTest, ButtonGoesDownHeldAndUpOverFrames) {
    app.RunFrame();
    EXPECT_EQ(Fire(), (Seen{false, false, false}));
    input.SetButton("Fire1", true);
    app.RunFrame();
    EXPECT_EQ(Fire(), (Seen{true, true, false}));
    app.RunFrame();
    EXPECT_EQ(Fire(), (Seen{false, true, false}));
    input.SetButton("Fire1", false);
    app.RunFrame();
    EXPECT_EQ(Fire(), (Seen{false, false, true}));
    app.RunFrame();
    EXPECT_EQ(Fire(), (Seen{false, false, false}));
}

TEST_F(InputTest, ATapBetweenFramesIsHeldForOneFrameAndReleasedInTheNext) {
    input.TapButton("Fire1");
    app.RunFrame();
    EXPECT_EQ(Fire(), (Seen{true, true, false})) << "what reads the held state sees the tap";
    app.RunFrame();
    EXPECT_EQ(Fire(), (Seen{false, false, true}));
    app.RunFrame();
    EXPECT_EQ(Fire(), (Seen{false, false, false}));
    input.TapKey(KeyCode::R);
    app.RunFrame();
    EXPECT_TRUE(input.GetKey(KeyCode::R));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::R));
    app.RunFrame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::R));
    input.TapKey(KeyCode::Escape);
    app.RunFrame();
    EXPECT_TRUE(input.backKeyDown());
    app.RunFrame();
    EXPECT_FALSE(input.backKeyDown());
}

TEST_F(InputTest, ButtonHeldByTwoSourcesStaysHeldUntilBothLetGo) {
    // The last argument tells the sources apart: 1 lets go before the frame runs, yet 2 still
    // holds, so the button reads as held until 2 lets go too.
    input.SetButton("Fire1", true, 1);
    input.SetButton("Fire1", true, 2);
    input.SetButton("Fire1", false, 1);
    app.RunFrame();
    EXPECT_TRUE(input.GetButton("Fire1"));
    input.SetButton("Fire1", false, 2);
    app.RunFrame();
    EXPECT_FALSE(input.GetButton("Fire1"));
}

TEST_F(InputTest, AxisDeltasLastOneFrameAndHeldValuesAddToThem) {
    // The two deltas add up within the frame, 0.25 + 0.5 = 0.75, while the held -1 needs no
    // renewal in the second frame.
    input.AddAxisDelta("Mouse X", 0.25f);
    input.AddAxisDelta("Mouse X", 0.5f);
    input.SetAxisHeld("Horizontal", -1);
    app.RunFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.75f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1);
    app.RunFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1);
    EXPECT_FLOAT_EQ(input.GetAxis("Unknown"), 0);
}

TEST_F(InputTest, ScriptedHoldLastsItsTimeInRealSecondsAtAnyTimeScale) {
    // A frame is 0.02 s here, so a hold of 0.1 s covers 5 frames; 20 frames are run to see it end.
    Time::SetTargetFrameRate(50);
    Time::SetTimeScale(0);
    input.HoldButtonFor("Jump", 0.1f);
    input.HoldAxisFor("Vertical", 1, 0.1f);
    int heldFrames = 0;
    for (int i = 0; i < 20; ++i) {
        app.RunFrame();
        if (input.GetButton("Jump")) {
            ++heldFrames;
            EXPECT_EQ(input.GetAxis("Vertical"), 1);
        }
    }
    EXPECT_EQ(heldFrames, 5);
    EXPECT_EQ(input.GetAxis("Vertical"), 0);
}

TEST(KeyCodeTest, NamesAndNumbers) {
    struct Case {
        const char* text;
        std::optional<KeyCode> code;
    };
    const Case cases[] = {
        {"304", KeyCode::LeftShift}, {"LeftShift", KeyCode::LeftShift},
        {"Escape", KeyCode::Escape}, {"Space", KeyCode::Space},
        {"a", KeyCode::A},           {"A", KeyCode::A},
        {"F11", KeyCode::F11},       {"Alpha3", KeyCode::Alpha3},
        {"0", std::nullopt},         {"99999", std::nullopt},
        {"Shift", std::nullopt},     {"", std::nullopt},
    };
    // Numbers are read as well as names: 304 gives LeftShift, while 0, 99999, the partial name
    // Shift and the empty text give no key.
    for (const Case& c : cases) EXPECT_EQ(ParseKeyCode(c.text), c.code) << c.text;
}

}  // namespace
}  // namespace ls
