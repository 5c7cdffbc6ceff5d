#pragma once
// A window and renderer shared by the GL tests of one suite, and a screenshot helper that goes through
// a PNG file the way `--screenshot` does.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/forward_renderer.h"
#include "engine/render/window.h"

namespace ls {

/// Without a display the tests use SDL's offscreen driver (EGL on Mesa).
inline void UseOffscreenVideoWithoutDisplay() {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

/// A file name for a screenshot that no other test, here or in another process, writes at the same time.
inline std::string TempPngPath() {
    return (std::filesystem::temp_directory_path() /
            fmt::format("render_{}_{}.png", ::getpid(),
                        testing::UnitTest::GetInstance()->current_test_info()->name()))
        .string();
}

class GlTest : public testing::Test {
  protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    static void SetUpTestSuite() {
        UseOffscreenVideoWithoutDisplay();
        WindowDesc desc;
        desc.width = kWidth;
        desc.height = kHeight;
        desc.resizable = false;
        window = Window::Open(desc);
        if (window) renderer = ForwardRenderer::Create(window->dialect());
    }
    static void TearDownTestSuite() {
        renderer.reset();
        window.reset();
    }
    void SetUp() override {
        ASSERT_NE(window, nullptr) << "no window: see the log above";
        ASSERT_NE(renderer, nullptr) << "no renderer: see the log above";
        ASSERT_EQ(window->width(), kWidth);
        renderer->SetQualityLevel(5);
    }

    /// Saves the finished frame as a PNG and reads it back.
    static Image Screenshot() {
        const std::string path = TempPngPath();
        EXPECT_TRUE(SavePng(renderer->ReadScreen(), path));
        std::string error;
        std::optional<Image> image = LoadImage(path, error);
        EXPECT_TRUE(image) << error;
        std::filesystem::remove(path);
        return image ? *image : Image{};
    }

    static inline std::unique_ptr<Window> window;
    static inline std::unique_ptr<ForwardRenderer> renderer;
};

/// True when two colours differ by no more than `tolerance` in every channel (alpha ignored).
inline bool Near(Color a, Color b, float tolerance = 2.5f / 255.0f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline std::string Describe(Color c) { return fmt::format("({:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b); }

}  // namespace ls
