#pragma once
// The game's own content in a headless application of 1280 x 720 pixels with its profile in memory, for
// tests of the real scenes, with the mouse as the window delivers it: synthetic SDL events through
// SdlInput.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/scenario/object_path.h"
#include "app/sdl_input.h"
#include "app/setup.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace longshot {

class RealContent : public ::testing::Test {
  protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    RealContent() {
        RegisterAllTypes();
        RunOptions options;
        options.headless = true;
        options.keepProfileInMemory = true;
        options.contentDir = std::filesystem::path(LONGSHOT_SOURCE_DIR) / "content";
        EXPECT_EQ(ConfigureApplication(options), "");
        ls::Ui().SetScreenSize(kWidth, kHeight);
        sdl.SetViewSize(kWidth, kHeight);
    }

    void Load(const std::string& scene) {
        ASSERT_TRUE(app.GetSubsystem<ls::SceneManager>().LoadScene(scene));
        app.RunFrames(3);
    }

    /// The object a scenario would name by `path`, active or not.
    static ls::GameObject& Object(const std::string& path) {
        std::string error;
        ls::GameObject* o = FindByPath(path, error);
        EXPECT_NE(o, nullptr) << error;
        return *o;
    }

    /// The middle of an object's rectangle in SDL's window units (top left based).
    static ls::Vec2 WindowPoint(const std::string& path) {
        const ls::Rect r = Object(path).GetComponent<ls::RectTransform>()->screenRect();
        return {r.x + r.width / 2, static_cast<float>(kHeight) - (r.y + r.height / 2)};
    }

    static SDL_Event MouseButton(ls::Vec2 at, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        return e;
    }

    static SDL_Event MouseMotion(ls::Vec2 at, ls::Vec2 by) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(at.x);
        e.motion.y = static_cast<int>(at.y);
        e.motion.xrel = static_cast<int>(by.x);
        e.motion.yrel = static_cast<int>(by.y);
        return e;
    }

    /// A left press and release on `path`, `framesHeld` frames apart (0: in the same frame), the pointer
    /// wandering `wobble` pixels in between as a hand does.
    void Click(const std::string& path, int framesHeld = 1, float wobble = 0) {
        const ls::Vec2 at = WindowPoint(path);
        sdl.Handle(MouseMotion(at, {0, 0}));
        sdl.Handle(MouseButton(at, true));
        for (int i = 0; i < framesHeld; ++i) {
            app.RunFrame();
            if (wobble != 0)
                sdl.Handle(MouseMotion(at + ls::Vec2(i % 2 ? -wobble : wobble, wobble), {wobble, wobble}));
        }
        sdl.Handle(MouseButton(at + ls::Vec2(wobble, wobble), false));
        app.RunFrame();
    }

    /// A left drag from `from` (window units) by `by`, spread evenly over `frames` frames.
    void Drag(ls::Vec2 from, ls::Vec2 by, int frames) {
        sdl.Handle(MouseButton(from, true));
        ls::Vec2 at = from;
        for (int i = 1; i <= frames; ++i) {
            const ls::Vec2 next = from + by * (static_cast<float>(i) / static_cast<float>(frames));
            const ls::Vec2 step(std::round(next.x) - std::round(at.x), std::round(next.y) - std::round(at.y));
            at = next;
            sdl.Handle(MouseMotion(at, step));
            app.RunFrame();
        }
        sdl.Handle(MouseButton(at, false));
        app.RunFrame();
    }

    ls::Application app;
    SdlInput sdl{ls::Input(), ls::Ui()};
};

}  // namespace longshot
