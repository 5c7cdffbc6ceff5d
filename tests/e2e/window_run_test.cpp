// The real executable in a window (under Xvfb, or SDL's offscreen driver when there is no display): the
// demo scene's screenshot shows the sky, the lit square and the HUD where they are placed; the ragdoll
// scene's shows its ragdolls whole; the range seen through the scope is a round lens in black; runs that
// cannot give a window say so and fail.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/image.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::string output;  // standard output and error
};

GameRun RunGame(const std::string& arguments, const std::string& environment = "") {
    const std::string command = environment + " '" LONGSHOT_GAME "' " + arguments + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class WindowRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("longshot_window_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Arguments every run takes: a profile of its own.
    std::string Common() const { return "--data-dir '" + dir.string() + "' "; }
    /// Without a display the window opens through SDL's offscreen driver, asked for by name.
    static std::string VideoDriver() {
        return std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr
                   ? "SDL_VIDEODRIVER=offscreen"
                   : "";
    }

    fs::path dir;
};

float Luminance(ls::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

/// The mean colour of the square of side 2 * half + 1 around (x, y), counted from the top left.
ls::Color Mean(const ls::Image& image, int x, int y, int half) {
    ls::Color sum{0, 0, 0, 0};
    int n = 0;
    for (int j = y - half; j <= y + half; ++j)
        for (int i = x - half; i <= x + half; ++i, ++n) {
            const ls::Color c = image.At(i, j);
            sum = ls::Color{sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
        }
    return ls::Color{sum.r / n, sum.g / n, sum.b / n, 1};
}

TEST_F(WindowRun, TheTownSquareScreenshotShowsTheSkyTheLitSquareAndTheHud) {
    const fs::path shot = dir / "out.png";
    const GameRun run = RunGame(
        Common() + "--scene TownSquare --frames 30 --screenshot '" + shot.string() + "'", VideoDriver());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string error;
    const std::optional<ls::Image> image = ls::LoadImage(shot.string(), error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 720);

    // The sky at the top, right of the time bar: blue over the horizon's haze.
    const ls::Color sky = Mean(*image, 1000, 20, 4);
    EXPECT_GT(sky.b, 0.6f);
    EXPECT_GT(sky.b, sky.r + 0.1f) << "sky (" << sky.r << ", " << sky.g << ", " << sky.b << ")";

    // The fountain in the middle of the square, in the sun: stone lit well above its ambient share.
    const ls::Color middle = Mean(*image, 640, 360, 6);
    EXPECT_GT(Luminance(middle), 0.45f)
        << "middle (" << middle.r << ", " << middle.g << ", " << middle.b << ")";
    EXPECT_LT(middle.b, middle.r + 0.05f) << "stone, not sky";

    // The pause button in the top left corner: its icon's white bar on a dark panel.
    const ls::Color bar = Mean(*image, 57, 52, 2);
    const ls::Color between = Mean(*image, 64, 52, 1);
    const ls::Color corner = Mean(*image, 30, 24, 2);
    EXPECT_GT(Luminance(bar), 0.9f);
    EXPECT_LT(Luminance(between), 0.3f);
    EXPECT_LT(Luminance(corner), 0.3f);

    // The fire button in the bottom right corner, beside its icon.
    const ls::Color fire = Mean(*image, 1072, 505, 3);
    EXPECT_GT(fire.r, 0.55f);
    EXPECT_LT(fire.g, 0.3f);
}

TEST_F(WindowRun, TheRagdollDropScreenshotShowsBothRagdollsWhole) {
    // Two ragdolls let go at the start (one tipping against a crate, one dropped from above it), drawn
    // a few frames in: their shirts, heads and trousers are on the screen, the ground and sky around.
    const fs::path shot = dir / "ragdolls.png";
    const GameRun run = RunGame(
        Common() + "--scene RagdollDrop --frames 9 --screenshot '" + shot.string() + "'", VideoDriver());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string error;
    const std::optional<ls::Image> image = ls::LoadImage(shot.string(), error);
    ASSERT_TRUE(image) << error;
    int shirt = 0;
    int skin = 0;
    int trousers = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const ls::Color c = image->At(x, y);
            if (c.b > 0.45f && c.b > c.r + 0.3f && c.g < c.b - 0.15f && y > 40) ++shirt;
            if (c.r > 0.7f && c.g > 0.5f && c.g < c.r - 0.08f && c.b < c.g) ++skin;
            if (Luminance(c) < 0.12f && c.b >= c.r) ++trousers;
        }
    EXPECT_GT(shirt, 1500) << "the two shirts";
    EXPECT_GT(skin, 150) << "the two heads";
    EXPECT_GT(trousers, 1500) << "the four legs";
    EXPECT_GT(Mean(*image, 640, 20, 4).b, 0.6f) << "the sky";
}

TEST_F(WindowRun, TheScopeIsARoundLensInBlack) {
    // The firing range zoomed in: inside a circle as high as the screen the range shows (through the
    // reticle's thin lines and the vignette), outside it everything is black: the corners of the square
    // round the lens as much as the bars at the sides.
    const fs::path shot = dir / "scope.png";
    const fs::path script = dir / "scope.scn";
    std::ofstream(script)
        << "set-pref Map 1\nset-pref CurrentLevelOfStoryOne 11\nload-scene StoryOne_Levels\n"
           "wait-frames 2\nclick playButton\nwait 2.5\nslider zoomSlider 20\nwait 0.5\n"
           "screenshot "
        << shot.string() << "\n";
    const GameRun run = RunGame(Common() + "scenario '" + script.string() + "'", VideoDriver());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string error;
    const std::optional<ls::Image> image = ls::LoadImage(shot.string(), error);
    ASSERT_TRUE(image) << error;
    const float cx = image->width / 2.0f;
    const float cy = image->height / 2.0f;
    const float radius = image->height / 2.0f;
    const auto at = [&](float angle, float fraction) {
        const float a = angle * 3.14159265f / 180.0f;
        return Mean(*image, static_cast<int>(cx + std::cos(a) * radius * fraction),
                    static_cast<int>(cy - std::sin(a) * radius * fraction), 2);
    };
    // Off the reticle's lines, which run along the axes.
    for (const float angle : {20.0f, 65.0f, 110.0f, 160.0f, 200.0f, 250.0f, 290.0f, 340.0f}) {
        EXPECT_GT(Luminance(at(angle, 0.6f)), 0.1f)
            << "the range through the lens at " << angle << " degrees";
        EXPECT_LT(Luminance(at(angle, 0.999f)), 0.03f) << "the rim at " << angle << " degrees";
    }
    for (const float angle : {45.0f, 135.0f, 225.0f, 315.0f})
        EXPECT_LT(Luminance(at(angle, 1.3f)), 0.01f) << "the square's corner at " << angle << " degrees";
    EXPECT_LT(Luminance(Mean(*image, 15, image->height / 2 + 100, 3)), 0.01f) << "the bar on the left";
    EXPECT_LT(Luminance(Mean(*image, image->width - 15, image->height / 2, 3)), 0.01f)
        << "the bar on the right";
}

TEST_F(WindowRun, RunsThatCannotGiveTheScreenshotOrTheWindowSaySoAndFail) {
    GameRun run = RunGame(Common() + "--headless --frames 1 --screenshot '" + (dir / "x.png").string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("--screenshot needs the window"), std::string::npos) << run.output;

    run = RunGame(Common() + "--screenshot '" + (dir / "x.png").string() + "'");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("--frames"), std::string::npos) << run.output;

    run = RunGame(Common() + "--scene TownSquare --frames 1",
                  "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

}  // namespace
