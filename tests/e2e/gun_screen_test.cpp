// The real gun selection screen played with the mouse: a drag turns the rifle with the hand, at any
// speed, and the chosen skin's button is marked.

#include "engine/core/time.h"
#include "game/menus/drag_mouse_orbit.h"
#include "game/profile/player_prefs_manager.h"
#include "tests/e2e/real_content.h"

namespace longshot {
namespace {

using P = game::PlayerPrefsManager;

class GunScreen : public RealContent {
  protected:
    void Open() {
        P::SetIsPlayerNameSet(3);
        Load("Menus");
        Click("GunsButton");
        app.RunFrames(2);
        ASSERT_TRUE(Object("gearSelection").activeSelf());
    }

    static game::DragMouseOrbit& Orbit() {
        auto orbits = ls::Application::Current().FindObjectsOfType<game::DragMouseOrbit>(false);
        EXPECT_EQ(orbits.size(), 1u);
        return *orbits.front();
    }
};

TEST_F(GunScreen, ADragAcrossTheScreenTurnsTheRifleAboutOnceWhateverItsSpeedAndTheFrameRate) {
    Open();
    struct Case {
        float pixels;
        int frames;
        int frameRate;
    };
    // 800 pixels of a 1280 wide view are five eighths of a turn; the glide after the finger lifts adds
    // a little, more after a fast drag. A hand drags at up to about 1,500 pixels a second.
    for (const Case c : {Case{800, 40, 60}, Case{800, 32, 60}, Case{800, 16, 30}, Case{-1280, 60, 60}}) {
        SCOPED_TRACE(testing::Message()
                     << c.pixels << " px in " << c.frames << " frames at " << c.frameRate << " fps");
        ls::Time::SetTargetFrameRate(c.frameRate);
        const float before = Orbit().rotationYAxis;
        // Over the rifle, clear of the statistics panel on the left.
        Drag({c.pixels > 0 ? 480.0f : 1240.0f, 360.0f}, {c.pixels, 0}, c.frames);
        const float during = Orbit().rotationYAxis - before;
        app.RunFrames(2 * c.frameRate);
        const float turned = Orbit().rotationYAxis - before;
        const float withTheHand = c.pixels / 1280.0f * 360.0f;
        // (The frame after the release has begun the glide.)
        EXPECT_NEAR(during, withTheHand, std::abs(withTheHand) / static_cast<float>(c.frames) + 0.5f)
            << "the rifle follows the hand";
        EXPECT_GE(std::abs(turned), std::abs(withTheHand));
        EXPECT_LE(std::abs(turned), std::abs(withTheHand) * 1.3f) << "the glide is a short one";
    }
}

TEST_F(GunScreen, TheChosenSkinsButtonIsMarked) {
    Open();
    const ls::GameObject& mark = Object("skinMark");
    auto markedCentre = [&] { return mark.GetComponent<ls::RectTransform>()->screenRect().center(); };
    auto centreOf = [&](const std::string& path) {
        return Object(path).GetComponent<ls::RectTransform>()->screenRect().center();
    };
    auto expectMarked = [&](const std::string& path) {
        EXPECT_LT(glm::length(markedCentre() - centreOf(path)), 0.5f) << path;
    };
    EXPECT_TRUE(mark.activeInHierarchy()) << "the skin the rifle is shown in is marked from the start";
    expectMarked("Canvas/gearSelection/SkinButtons1/Black");
    for (const auto& [button, skin] :
         {std::pair{"Desert", 2}, std::pair{"Arctic", 3}, std::pair{"Woodland", 1}}) {
        const std::string path = std::string("Canvas/gearSelection/SkinButtons1/") + button;
        Click(path);
        EXPECT_EQ(P::GetCurrentlySelectedSkinPref(), skin);
        expectMarked(path);
    }
    // Another rifle is shown in its first skin, and marked so.
    Click("NextRifle");
    expectMarked("Canvas/gearSelection/SkinButtons2/Black");
}

}  // namespace
}  // namespace longshot
