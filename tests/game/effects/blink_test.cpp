// The blinking image waits, flickers for twice its interval and ends shown; deactivation stops it.

#include "game/effects/blink.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/ui/graphics.h"

namespace game {
namespace {

// Checks a flicker against the wait and interval read from the component itself. Blinker creates
// the object inactive, sets the default state and only then activates it, so that activation
// already finds the chosen state. The tests step frame by frame and compare the image's enabled
// flag with times worked out from those two values.
struct Blinker {
    ls::Application app;
    ls::GameObject* object = nullptr;
    ls::Text* image = nullptr;
    Blink* blink = nullptr;

    explicit Blinker(bool defaultState) {
        ls::Time::SetTargetFrameRate(30);
        object = ls::GameObject::Create("Warning");
        object->SetActive(false);
        image = object->AddComponent<ls::Text>();
        blink = object->AddComponent<Blink>();
        blink->defaultState = defaultState;
        object->SetActive(true);
    }
};

TEST(Blink, WaitsThenFlickersForTwiceItsIntervalAndEndsShown) {
    for (const bool defaultState : {true, false}) {
        SCOPED_TRACE(defaultState ? "shown by default" : "hidden by default");
        Blinker b(defaultState);
        const float before = b.blink->BeforeStart;
        const float interval = b.blink->interval;
        EXPECT_GE(before, 0.0f);
        EXPECT_LE(before, 0.5f);
        EXPECT_GE(interval, 0.5f);
        EXPECT_LE(interval, 1.2f);
        EXPECT_EQ(b.image->enabled(), defaultState);

        const float frame = 1.0f / 30;
        int hidden = 0, shown = 0;
        float lastChange = 0;
        bool last = b.image->enabled();
        // Runs one second past the expected end, so that a late change would still be caught.
        while (ls::Time::GameTime() < before + 2 * interval + 1.0f) {
            b.app.RunFrame();
            const float now = ls::Time::GameTime();
            const bool state = b.image->enabled();
            if (now < before - frame) {
                EXPECT_EQ(state, defaultState) << "changed before its start, at " << now;
            }
            // Counts only inside the flicker, one frame in from both ends. With a wait of 0.4 and
            // an interval of 1.0 that is from about 0.433 to 2.367 s, which keeps the default and
            // final states out of the counts.
            if (now > before + frame && now < before + 2 * interval - frame) ++(state ? shown : hidden);
            if (state != last) lastChange = now;
            last = state;
        }
        EXPECT_GT(hidden, 0) << "never hidden while flickering";
        EXPECT_GT(shown, 0) << "never shown while flickering";
        EXPECT_LE(lastChange, before + 2 * interval + 2 * frame) << "flickered past twice its interval";
        EXPECT_TRUE(b.image->enabled());
    }
}

TEST(Blink, DeactivationStopsTheFlicker) {
    Blinker b(true);
    const float before = b.blink->BeforeStart;
    while (ls::Time::GameTime() < before + 0.3f || b.image->enabled()) b.app.RunFrame();
    // The loop above stops only on a hidden image. A flicker left to finish would end shown, so an
    // image still hidden later proves that it was stopped.
    b.object->SetActive(false);
    b.app.RunFrames(90);
    EXPECT_FALSE(b.image->enabled()) << "the stopped flicker leaves the image as it was";

    b.object->SetActive(true);
    EXPECT_TRUE(b.image->enabled()) << "activation starts again from the default state";
}

TEST(Blink, StopsWhenItsGraphicIsGone) {
    Blinker b(true);
    ls::Destroy(b.image);
    // At 30 frames a second this is 3.0 s, against at most 0.5 + 2 * 1.2 = 2.9 s.
    b.app.RunFrames(90);  // past the longest wait and flicker
    EXPECT_FALSE(b.blink->imageToToggle);
}

}  // namespace
}  // namespace game
