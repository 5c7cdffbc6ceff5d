// The counting cash label, the frame-time overlay, the label face override, the swaying hint and the
// panel that shows with its label.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/render/forward_renderer.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/effects/coin_counter.h"
#include "game/effects/font_fix.h"
#include "game/effects/fps_display.h"
#include "game/effects/register_effects.h"
#include "game/effects/show_with_text.h"
#include "game/effects/ui_sway.h"

namespace game {
namespace {

// The counter writes its label and then moves on by ten for as long as the count is within the
// amount. An amount that is no multiple of ten is therefore never reached: 25 coins show 0, 10 and
// 20, and 20 stays on the label.
TEST(CoinCounter, CountsInStepsOfTenOneAFrameAndKeepsTheLastValue) {
    // steps is the number of different texts expected, which is coins / 10 + 1 because the zero is
    // shown too: 500 gives 51, 25 gives 3 and 0 gives 1.
    struct Case {
        int32_t coins;
        std::string last;
        int steps;
    };
    for (const Case& c : {Case{500, "500", 51}, Case{25, "20", 3}, Case{0, "0", 1}}) {
        SCOPED_TRACE(c.coins);
        ls::Application app;
        auto* label = ls::GameObject::Create("Cash")->AddComponent<ls::Text>();
        auto* counter = ls::GameObject::Create("Counter")->AddComponent<CoinCounter>();
        counter->coinCount = c.coins;  // no game state manager in the scene: the authored amount
        counter->iterationText = ls::Handle<ls::Text>(label);
        std::vector<std::string> shown;
        // The ten frames past the expected end give a counter that fails to stop the time to write
        // one value too many.
        for (int frame = 0; frame < c.steps + 10; ++frame) {
            app.RunFrame();
            // A text is recorded when it differs from the one before, so the frames in which the
            // final value rests add nothing to the list.
            if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
        }
        // This has to be a fatal check, because the loop below indexes shown up to steps - 1 and
        // would read past the end of a shorter list.
        ASSERT_EQ(static_cast<int>(shown.size()), c.steps);
        for (int i = 0; i < c.steps; ++i)
            EXPECT_EQ(shown[static_cast<std::size_t>(i)], std::to_string(i * 10));
        EXPECT_EQ(label->text, c.last);
    }
}

// iterationText stays unset here, so the count has to advance without going through the label.
TEST(CoinCounter, CountsWithoutALabel) {
    ls::Application app;
    auto* counter = ls::GameObject::Create("Counter")->AddComponent<CoinCounter>();
    counter->coinCount = 30;
    app.RunFrames(10);
    // The count itself ends one step beyond the amount: 30 is still within it and is counted,
    // which leaves 40, and 40 stops it. The other six or so frames must not move it further.
    EXPECT_EQ(counter->currentCount, 40);
}

TEST(FPSDisplay, LinesStackDownFromTheTopLeftCornerSizedByTheScreenHeight) {
    struct Case {
        int width, height, fontSize;
    };
    for (const Case& c : {Case{1920, 1080, 32}, Case{1280, 720, 21}, Case{1024, 768, 23}}) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(FPSDisplay::FontSize(c.height), c.fontSize);
        const ls::Rect first = FPSDisplay::LineRect(c.width, c.height, 0);
        const ls::Rect second = FPSDisplay::LineRect(c.width, c.height, 1);
        EXPECT_EQ(second.x, first.x);
        EXPECT_EQ(second.y, first.yMax()) << "the next figure goes right below";
        EXPECT_LE(first.xMax(), static_cast<float>(c.width) / 2)
            << "the left half: the timer is in the middle";
        EXPECT_GE(first.y, static_cast<float>(c.height) * 0.12f) << "below the top row of buttons";
    }
}

// The argument is in seconds: 1/60 s is 16.67 ms, shown with one decimal. Zero has no frame rate,
// so it must give 0 fps and not the result of a division by zero.
TEST(FPSDisplay, CaptionShowsMillisecondsAndFrameRate) {
    EXPECT_EQ(FPSDisplay::Caption(1.0f / 60), "16.7 ms (60 fps)");
    EXPECT_EQ(FPSDisplay::Caption(0.1f), "100.0 ms (10 fps)");
    EXPECT_EQ(FPSDisplay::Caption(0.0f), "0.0 ms (0 fps)") << "no frame measured yet";
}

TEST(FPSDisplay, FiguresSplitTheFrameAndCountTheDraws) {
    ls::FrameStats stats;
    stats.drawCalls = 30;
    stats.shadowDrawCalls = 12;
    stats.triangles = 41170;
    stats.shadowMs = 2.0f;
    stats.sceneMs = 9.5f;
    stats.uiMs = 1.25f;
    EXPECT_EQ(FPSDisplay::Figures(stats, 16.0f),
              "30 draws (12 shadow), 41k triangles | game 3.2, shadow 2.0, scene 9.5, UI 1.2 ms");
    // The three measured parts add up to 12.75 ms, more than the 5 ms frame, so the remainder of
    // -7.75 has to be cut off at zero.
    EXPECT_NE(FPSDisplay::Figures(stats, 5.0f).find("| game 0.0,"), std::string::npos)
        << "never below nothing";
}

TEST(FPSDisplay, SmoothsTheRealFrameTimeAndDrawsItsLines) {
    ls::Application app;
    ls::Ui().SetScreenSize(1920, 1080);
    ls::Time::SetTargetFrameRate(30);
    // If scaled time were used, a frame would count as 1/120 s and the figures below would settle
    // at 8.3 ms instead of 33.3 ms.
    ls::Time::SetTimeScale(0.25f);  // the real frame time, not the scaled one
    auto* display = ls::GameObject::Create("Stats")->AddComponent<FPSDisplay>();
    app.RunFrame();
    // Smoothing starts from zero and takes a tenth of the difference in a frame, so the first
    // frame gives 0.1 * 1/30 s.
    EXPECT_NEAR(display->deltaTime, 0.1f / 30, 1e-6f);
    // After 201 frames the distance left is 0.9 to the power 201, under a billionth of the frame
    // time, so the average counts as settled.
    app.RunFrames(200);
    EXPECT_NEAR(display->deltaTime, 1.0f / 30, 1e-5f);

    const auto commands = ls::Ui().guiCommands();
    // The caption is the single line drawn in this state, and the check also guards the access to
    // commands[0].
    ASSERT_EQ(commands.size(), 1u);
    const ls::GuiCommand& label = commands[0];
    EXPECT_EQ(label.kind, ls::GuiCommandKind::Label);
    EXPECT_EQ(label.text, "33.3 ms (30 fps)");
    EXPECT_EQ(label.rect, FPSDisplay::LineRect(1920, 1080, 0));
    EXPECT_EQ(label.fontSize, 32.0f);
    EXPECT_EQ(label.alignment, ls::TextAnchor::UpperLeft);
    EXPECT_EQ(label.color.r, 2.0f);
    EXPECT_EQ(label.color.b, 0.5f);
}

TEST(FontFix, SetsTheFaceOfItsLabelAndBringsOne) {
    ls::Application app;
    RegisterEffectsTypes();
    ls::GameObject* object = ls::GameObject::Create("Title");
    // The object sleeps while the component is added and set up, because the face is applied on
    // activation and theFont must have its value by then.
    object->SetActive(false);
    auto* fix = object->AddComponent<FontFix>();
    auto* text = object->GetComponent<ls::Text>();
    ASSERT_NE(text, nullptr) << "adding it adds a label";
    fix->theFont = FontFace::Bold;
    object->SetActive(true);
    EXPECT_TRUE(text->bold);
    // Going off and on again shows that the face is applied at a later activation too, and that
    // Regular clears the bold flag rather than leaving it.
    object->SetActive(false);
    fix->theFont = FontFace::Regular;
    object->SetActive(true);
    EXPECT_FALSE(text->bold);
}

// At 30 frames a second, 45 frames are one and a half periods of one second, enough to pass both
// extremes. An extreme can fall between two frames, hence the tolerance of one unit on a swing of
// 60.
TEST(UiSway, SwingsWithinItsOffsetInRealTimeAndComesBackWhenHidden) {
    ls::Application app;
    ls::Time::SetTargetFrameRate(30);
    auto* hand = ls::GameObject::Create("Hand");
    auto* rect = hand->AddComponent<ls::RectTransform>();
    rect->anchoredPosition = ls::Vec2(10, 20);
    auto* sway = hand->AddComponent<UiSway>();
    sway->offset = ls::Vec2(60, 0);
    sway->period = 1.0f;
    ls::Time::SetTimeScale(0);  // the briefing's frozen level: the hint moves all the same
    // The start values lie far outside the swing, so the first frame replaces both.
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 45; ++frame) {
        app.RunFrame();
        lowest = std::min(lowest, rect->anchoredPosition.x);
        highest = std::max(highest, rect->anchoredPosition.x);
        EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 20);
    }
    EXPECT_NEAR(lowest, 10 - 60, 1.0f);
    EXPECT_NEAR(highest, 10 + 60, 1.0f);
    // Hiding must put back the exact authored position. If the swung one stayed, the next showing
    // would sway around a shifted centre.
    hand->SetActive(false);
    EXPECT_EQ(rect->anchoredPosition, ls::Vec2(10, 20));
}

// The component switches the panel's own image and its child's image, but leaves the label
// enabled, so text written later can bring the panel back. It looks at the label while frames run,
// which is why a frame follows the change of text.
TEST(ShowWithText, APanelShowsOnlyWhileItsLabelSaysSomething) {
    ls::Application app;
    auto* panel = ls::GameObject::Create("clipPanel");
    auto* backing = panel->AddComponent<ls::UiImage>();
    auto* brass = ls::GameObject::Create("Brass", &panel->transform())->AddComponent<ls::UiImage>();
    auto* label = ls::GameObject::Create("clipText", &panel->transform())->AddComponent<ls::Text>();
    panel->AddComponent<ShowWithText>()->label = ls::Handle<ls::Text>(label);
    app.RunFrame();
    EXPECT_FALSE(backing->enabled()) << "survival never writes the count";
    EXPECT_FALSE(brass->enabled());
    EXPECT_TRUE(label->enabled());
    label->text = "10/10";
    app.RunFrame();
    EXPECT_TRUE(backing->enabled());
    EXPECT_TRUE(brass->enabled());
}

}  // namespace
}  // namespace game
