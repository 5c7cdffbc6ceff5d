#pragma once
// The game in a real window (Xvfb under scripts/test, SDL's offscreen driver without a display), with the
// repository's content and a profile in memory: what the rendered end-to-end tests start from.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/options.h"
#include "app/setup.h"
#include "engine/core/application.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"

namespace longshot::test {

/// A test fixture (on `Base`, a GoogleTest fixture) that owns the window and the configured game; the
/// game runs headless until a test attaches the window to draw.
template <class Base>
class GameWindowTest : public Base {
  protected:
    /// Opens a `width` x `height` window and configures the game; call from SetUp.
    void OpenGame(int width, int height) {
        if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr)
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ls::WindowDesc desc;
        desc.width = width;
        desc.height = height;
        desc.resizable = false;
        window = ls::Window::Open(desc);
        ASSERT_NE(window, nullptr) << "no window: see the log above";
        app = std::make_unique<ls::Application>();
        RegisterAllTypes();
        RunOptions options;
        options.headless = true;
        options.keepProfileInMemory = true;
        options.contentDir = std::filesystem::path(LONGSHOT_SOURCE_DIR) / "content";
        ASSERT_EQ(ConfigureApplication(options), "");
    }
    void TearDown() override {
        if (app) app->GetSubsystem<ls::RenderSystem>().Attach(nullptr);
        app.reset();
        window.reset();
    }

    std::unique_ptr<ls::Window> window;
    std::unique_ptr<ls::Application> app;
};

}  // namespace longshot::test
