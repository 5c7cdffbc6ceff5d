// Aim as a hand meets it: the firing range played in-process, with drags fed as SDL mouse events
// through SdlInput (the window's own path: the UI's hit tests, the look pad, the input layer), and the
// view read from the rig's camera.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/scenario/object_path.h"
#include "app/sdl_input.h"
#include "app/setup.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/scalar.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "game/player/fps_controller.h"
#include "game/player/fps_input_controller.h"
#include "game/profile/player_prefs_manager.h"
#include "game/session/level_session.h"

namespace longshot {
namespace {

using P = game::PlayerPrefsManager;

// The firing range: story one's level after its missions.
constexpr int kRangeLevel = 11;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

RunOptions Headless() {
    RunOptions options;
    options.headless = true;
    options.keepProfileInMemory = true;
    options.contentDir = std::filesystem::path(LONGSHOT_SOURCE_DIR) / "content";
    return options;
}

class ScopedAim : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterAllTypes();
        ASSERT_EQ(ConfigureApplication(Headless()), "");
        P::InitialiseFirstRun(0);
        P::SetSMap(1);
        P::SetCurrentLevelOfStoryOne(kRangeLevel);
        sdl.SetViewSize(kWidth, kHeight);
        ls::Ui().SetScreenSize(kWidth, kHeight);
        ASSERT_TRUE(app.GetSubsystem<ls::SceneManager>().LoadScene("StoryOne_Levels"));
        app.RunFrames(2);
        ls::Ui().Click(*Find("playButton"));
        RunSeconds(2.5f);
        reader = app.FindObjectOfType<game::FPSInputController>();
        ASSERT_NE(reader, nullptr);
        motor = reader->FPSmotor.Get();
        ASSERT_NE(motor, nullptr);
        ASSERT_TRUE(motor->FPSCamera);
    }

    ls::GameObject* Find(const std::string& path) {
        std::string error;
        ls::GameObject* found = FindByPath(path, error);
        EXPECT_NE(found, nullptr) << error;
        return found;
    }

    void RunSeconds(float seconds) {
        const int frames =
            static_cast<int>(std::lround(seconds * static_cast<float>(ls::Time::TargetFrameRate())));
        app.RunFrames(frames);
    }

    /// The aim sways while zoomed; these measures are of the hand's turn alone.
    void NoSway() { motor->noiseX = motor->noiseY = 0.0f; }

    void Zoom(float fieldOfView) {
        Find("zoomSlider")->GetComponent<ls::Slider>()->SetValue(fieldOfView);
        RunSeconds(1.0f);
    }

    /// A left-button drag over the open view by (dx, dy) window pixels, `speed` pixels a second, at the
    /// frame rate of the moment; the view is then left to come to rest.
    void Drag(int dx, int dy, float speed) {
        int x = kWidth / 2 + 40, y = kHeight / 2 - 60;
        sdl.Handle(Button(x, y, true, SDL_BUTTON_LEFT));
        app.RunFrame();
        const float length = std::sqrt(static_cast<float>(dx * dx + dy * dy));
        const float perFrame = speed / static_cast<float>(ls::Time::TargetFrameRate());
        const int frames = std::max(1, static_cast<int>(std::ceil(length / perFrame)));
        int sentX = 0, sentY = 0;
        for (int frame = 1; frame <= frames; ++frame) {
            const int toX = dx * frame / frames, toY = dy * frame / frames;
            if (toX != sentX || toY != sentY) {
                x += toX - sentX;
                y += toY - sentY;
                sdl.Handle(Motion(x, y, toX - sentX, toY - sentY));
                sentX = toX;
                sentY = toY;
            }
            app.RunFrame();
        }
        sdl.Handle(Button(x, y, false, SDL_BUTTON_LEFT));
        RunSeconds(1.0f);
    }

    static SDL_Event Button(int x, int y, bool down, Uint8 button) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }

    static SDL_Event Motion(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        return e;
    }

    ls::Vec3 Forward() const { return motor->FPSCamera->transform().forward(); }
    /// How far the horizon leans in the view, degrees.
    float Roll() const {
        const ls::Transform& view = motor->FPSCamera->transform();
        const ls::Vec3 right = view.right();
        return std::asin(ls::Clamp(right.y, -1.0f, 1.0f)) * ls::kRad2Deg;
    }
    /// The angle between two view directions, degrees.
    static float Between(ls::Vec3 a, ls::Vec3 b) {
        return std::acos(ls::Clamp(ls::Dot(a, b), -1.0f, 1.0f)) * ls::kRad2Deg;
    }

    ls::Application app;
    SdlInput sdl{ls::Input(), ls::Ui()};
    game::FPSInputController* reader = nullptr;
    game::FPSController* motor = nullptr;
};

TEST_F(ScopedAim, TheSameDragTurnsTheSameAtAnySpeedAndFrameRateAndScalesWithTheZoom) {
    NoSway();  // the hand's turn alone
    float unzoomed = 0.0f;
    for (float fov : {60.0f, 20.0f, 6.0f}) {
        if (fov < 60.0f) Zoom(fov);
        float first = 0.0f;
        for (int fps : {30, 60, 20}) {
            ls::Time::SetTargetFrameRate(fps);
            for (float speed : {100.0f, 600.0f, 1500.0f}) {
                const ls::Vec3 before = Forward();
                Drag(160, -90, speed);
                const float turn = Between(before, Forward());
                if (first == 0.0f) first = turn;
                EXPECT_NEAR(turn, first, 0.05f * first)
                    << "fov " << fov << ", " << fps << " fps, " << speed << " px/s";
                Drag(-160, 90, speed);
            }
        }
        if (fov == 60.0f) unzoomed = first;
        // Zoomed, the look turns in proportion to the field of view.
        EXPECT_NEAR(first / unzoomed, 0.16f / 10.0f * fov, 0.05f * 0.016f * fov) << "fov " << fov;
    }
}

TEST_F(ScopedAim, HorizontalAndVerticalDragsTurnAlikeAtTheDefaultSensitivity) {
    NoSway();
    for (float fov : {60.0f, 6.0f}) {
        if (fov < 60.0f) Zoom(fov);
        ls::Vec3 before = Forward();
        Drag(200, 0, 600.0f);
        const float across = Between(before, Forward());
        before = Forward();
        Drag(0, 200, 600.0f);
        const float down = Between(before, Forward());
        EXPECT_NEAR(down, across, 0.05f * across) << "fov " << fov;
        Drag(-200, -200, 600.0f);  // back to the level, where a yaw is the whole of its angle
    }
}

TEST_F(ScopedAim, TheHorizonNeverRollsAfterDiagonalDragsAndShots) {
    Zoom(6.0f);
    float worst = 0.0f;
    const int drags[][2] = {{300, 200}, {-250, 260}, {-300, -240}, {280, -210}, {500, 500}, {-500, -500}};
    for (const auto& d : drags) {
        Drag(d[0], d[1], 900.0f);
        worst = std::max(worst, std::fabs(Roll()));
    }
    // A shot, its bolt and the reload that may follow: watched frame by frame.
    int shots = 0;
    const ls::Subscription counting = game::LevelSession::shotFired->Subscribe([&shots] { ++shots; });
    ls::Input().HoldButtonFor("Fire1", 0.1f);
    for (int frame = 0; frame < 4 * ls::Time::TargetFrameRate(); ++frame) {
        app.RunFrame();
        worst = std::max(worst, std::fabs(Roll()));
    }
    EXPECT_EQ(shots, 1);
    EXPECT_LT(worst, 0.01f) << "degrees of roll";
}

TEST_F(ScopedAim, PauseAndResumeKeepTheZoomedAim) {
    Zoom(6.0f);
    RunSeconds(1.0f);
    const ls::Vec3 before = Forward();
    const float fieldOfView = motor->FPSCamera->fieldOfView;
    ls::Ui().Click(*Find("pauseButton"));
    RunSeconds(5.0f);
    ls::Ui().Click(*Find("resumeButton"));
    app.RunFrame();
    // The view may only have moved as far as one frame of sway takes it.
    EXPECT_LT(Between(before, Forward()), 0.02f) << "degrees; the view is " << fieldOfView << " degrees high";
    EXPECT_FLOAT_EQ(motor->FPSCamera->fieldOfView, fieldOfView);
}

TEST_F(ScopedAim, TheRightButtonOverTheOpenViewFiresEvenAsAQuickClick) {
    int shots = 0;
    const ls::Subscription counting = game::LevelSession::shotFired->Subscribe([&shots] { ++shots; });
    Drag(0, -300, 600.0f);  // up at the sky: no final shot slows the game
    sdl.Handle(Button(700, 300, true, SDL_BUTTON_RIGHT));
    RunSeconds(0.25f);
    sdl.Handle(Button(700, 300, false, SDL_BUTTON_RIGHT));
    EXPECT_EQ(shots, 1) << "a press of 250 ms";
    RunSeconds(3.0f);  // the bolt
    sdl.Handle(Button(700, 300, true, SDL_BUTTON_RIGHT));
    sdl.Handle(Button(700, 300, false, SDL_BUTTON_RIGHT));
    app.RunFrame();
    EXPECT_EQ(shots, 2) << "pressed and let go between two frames";
}

}  // namespace
}  // namespace longshot
