#pragma once
// The game's own content in a headless application of 1280 x 720 pixels with its profile in memory, for
// tests of the real scenes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/scenario/object_path.h"
#include "app/setup.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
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

    ls::Application app;
};

}  // namespace longshot
