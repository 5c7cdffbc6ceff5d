// The final shot as a person meets it in the game's own window loop: story one's first level in a real
// window (under Xvfb, or SDL's offscreen driver without a display) on the wall clock, every input pushed
// onto SDL's event queue as a mouse makes it, frames run as the windowed game runs them (GameWindow
// paces the frame and hands the events to SdlInput, then the application runs it). A person aims at
// the middle of the gunman, not at his head: the last enemy of a level falls to the final shot wherever
// the bullet strikes him, which only holds while the level's innocents (his hostage) are not counted
// among its enemies.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/game_window.h"
#include "app/scenario/object_path.h"
#include "app/setup.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "game/player/final_shot_director.h"
#include "game/player/fps_controller.h"
#include "game/player/fps_input_controller.h"
#include "game/profile/player_prefs_manager.h"
#include "game/session/level_session.h"

namespace longshot {
namespace {

using P = game::PlayerPrefsManager;

class WindowFinalShot : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterAllTypes();
        RunOptions options;
        options.keepProfileInMemory = true;
        options.contentDir = std::filesystem::path(LONGSHOT_SOURCE_DIR) / "content";
        ASSERT_EQ(ConfigureApplication(options), "");
        P::InitialiseFirstRun(0);
        P::SetSMap(1);
        P::SetCurrentLevelOfStoryOne(0);
        window = GameWindow::Open(std::cerr);
        ASSERT_TRUE(window);
        ASSERT_TRUE(app.GetSubsystem<ls::SceneManager>().LoadScene("StoryOne_Levels"));
        Frames(3);
        Click(Find("playButton"));
        Seconds(2.5f);
        // The first level's tutorial brings in the zoom slider and FIRE once the view has turned.
        Drag(0, -30);
        Drag(0, 30);
        reader = app.FindObjectOfType<game::FPSInputController>();
        ASSERT_NE(reader, nullptr);
        motor = reader->FPSmotor.Get();
        ASSERT_TRUE(motor && motor->FPSCamera);
    }

    void TearDown() override { window.reset(); }

    /// One frame as the windowed game runs it.
    bool Frame() {
        if (!window->BeginFrame()) return false;
        app.RunFrame();
        return true;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    /// Frames for `seconds` of real time.
    void Seconds(float seconds) {
        const double until = ls::Time::RealTime() + seconds;
        while (ls::Time::RealTime() < until) Frame();
    }

    ls::GameObject* Find(const std::string& path) {
        std::string error;
        ls::GameObject* found = FindByPath(path, error);
        EXPECT_NE(found, nullptr) << error;
        return found;
    }

    // SDL window units from the top left, from UI pixels from the bottom left (one pixel a unit here).
    SDL_Point ToWindow(ls::Vec2 pixels) const {
        return {static_cast<int>(pixels.x), window->window().height() - 1 - static_cast<int>(pixels.y)};
    }

    void Push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void Button(SDL_Point at, bool down, Uint8 button) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window->window().handle());
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = at.x;
        e.button.y = at.y;
        Push(e);
    }
    void Motion(SDL_Point at, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window->window().handle());
        e.motion.x = at.x;
        e.motion.y = at.y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        Push(e);
    }
    void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window->window().handle());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        Push(e);
    }
    /// A left click on a UI object, at its middle, held for a tenth of a second.
    void Click(ls::GameObject* object) {
        ASSERT_NE(object, nullptr);
        const SDL_Point at = ToWindow(object->GetComponent<ls::RectTransform>()->screenRect().center());
        Button(at, true, SDL_BUTTON_LEFT);
        Seconds(0.1f);
        Button(at, false, SDL_BUTTON_LEFT);
        Frames(2);
    }

    /// Where `point` is on the screen relative to its middle, in window units (right and down positive).
    ls::Vec2 OffCentre(ls::Vec3 point) const {
        const ls::Vec3 screen = motor->FPSCamera->WorldToScreenPoint(point);
        return {screen.x - window->window().width() / 2.0f, window->window().height() / 2.0f - screen.y};
    }

    /// Drags over the open view towards the target's place on the screen, as a person does: at most 900
    /// window units a second, a short pause after each drag, until the target sits in the middle.
    bool AimAt(const std::string& path) {
        ls::GameObject* target = Find(path);
        if (!target) return false;
        const ls::Collider* collider = target->GetComponentInChildren<ls::Collider>();
        for (int attempt = 0; attempt < 40; ++attempt) {
            const ls::Vec2 off = OffCentre(collider->bounds().center());
            if (std::fabs(off.x) < 2.0f && std::fabs(off.y) < 2.0f) return true;
            // The scene follows the pointer about one to one; a little short, so as not to overshoot.
            const int dx = static_cast<int>(std::lround(off.x * 0.8f));
            const int dy = static_cast<int>(std::lround(off.y * 0.8f));
            Drag(dx, dy);
            Seconds(0.4f);
        }
        return false;
    }

    /// A left-button drag over the open view by (dx, dy) window units, 30 a frame.
    void Drag(int dx, int dy) {
        SDL_Point at{500, 300};
        Button(at, true, SDL_BUTTON_LEFT);
        Frame();
        const int steps = std::max(1, static_cast<int>(std::hypot(dx, dy) / 30.0f));
        int sentX = 0, sentY = 0;
        for (int step = 1; step <= steps; ++step) {
            const int toX = dx * step / steps, toY = dy * step / steps;
            at.x += toX - sentX;
            at.y += toY - sentY;
            Motion(at, toX - sentX, toY - sentY);
            sentX = toX;
            sentY = toY;
            Frame();
        }
        Button(at, false, SDL_BUTTON_LEFT);
        Frame();
    }

    ls::Application app;
    std::unique_ptr<GameWindow> window;
    game::FPSInputController* reader = nullptr;
    game::FPSController* motor = nullptr;
};

TEST_F(WindowFinalShot, ABodyShotOnTheLastGunmanFromTheFireButtonPlaysTheSlowMotionShotAndTheImpactCamera) {
    int shots = 0;
    const ls::Subscription counting = game::LevelSession::shotFired->Subscribe([&shots] { ++shots; });
    // Zoomed in by the wheel, breath held with Left Shift, the middle of the gunman in the middle.
    for (int notch = 0; notch < 9; ++notch) {
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.windowID = SDL_GetWindowID(window->window().handle());
        wheel.wheel.y = 1;
        wheel.wheel.preciseY = 1.0f;
        wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        Push(wheel);
        Frames(2);
    }
    Seconds(1.0f);
    ASSERT_LT(motor->FPSCamera->fieldOfView, 30.0f) << "the wheel zooms in";
    Key(SDLK_LSHIFT, true);
    Seconds(1.0f);
    ASSERT_TRUE(AimAt("Level1/TerraceGunman/Hips/Spine"));
    Click(Find("fireButton"));
    Key(SDLK_LSHIFT, false);
    ASSERT_EQ(shots, 1);

    game::FinalShotDirector* director = game::FinalShotDirector::instance->Get();
    ASSERT_NE(director, nullptr);
    bool shotCamera = director->shot() != nullptr, slowed = false, impact = false;
    const double until = ls::Time::RealTime() + 30.0;
    while (ls::Time::RealTime() < until && !impact) {
        Frame();
        shotCamera = shotCamera || director->shot() != nullptr;
        slowed = slowed || (ls::Time::TimeScale() > 0.0f && ls::Time::TimeScale() < 0.1f);
        impact = std::fabs(ls::Time::TimeScale() - 0.4f) < 1e-4f;
    }
    EXPECT_TRUE(shotCamera) << "the slow-motion shot camera came up";
    EXPECT_TRUE(slowed) << "and all but froze the game";
    EXPECT_TRUE(impact) << "the impact camera ran the game at 0.4";
}

}  // namespace
}  // namespace longshot
