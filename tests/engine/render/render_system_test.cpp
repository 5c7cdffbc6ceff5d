// The renderer's lists and content look-ups, headless (no window attached).

#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/asset_loader.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_environment.h"

namespace ls {
namespace {

namespace fs = std::filesystem;

/// A content folder of its own for each test.
class RenderSystemHeadless : public testing::Test {
  protected:
    // `app` and `content` are built before this body runs, so the Application already exists when
    // the component types are registered and its RenderSystem is pointed at the folder. The
    // process id keeps test processes that run side by side apart; tests of one process take the
    // same path one after another.
    RenderSystemHeadless() {
        RegisterRenderComponents();
        content = fs::temp_directory_path() / ("render_content_" + std::to_string(::getpid()));
        fs::create_directories(content / "textures");
        fs::create_directories(content / "materials");
        render().SetContentDir(content);
    }
    // Clears the path for the next test of this process, which would otherwise find this one's
    // files. The body runs before the members are destroyed, so `app` outlives the folder.
    ~RenderSystemHeadless() override { fs::remove_all(content); }

    RenderSystem& render() { return app.GetSubsystem<RenderSystem>(); }
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // loader reads it. The subfolder must exist already, as a stream creates none.
    void Write(const fs::path& relative, const std::string& text) {
        std::ofstream(content / relative) << text;
    }

    Application app;
    fs::path content;
};

TEST_F(RenderSystemHeadless, FramesRunWithoutAWindowAndDrawNothing) {
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->AddComponent<Light>();
    GameObject::Create("Crate")->AddComponent<MeshRenderer>();
    app.RunFrames(3);
    EXPECT_FALSE(render().drawing());
    EXPECT_EQ(render().stats().drawCalls, 0);
    EXPECT_NE(render().uiFont(), nullptr);  // text can still be measured
    EXPECT_NE(render().uiFont(true), render().uiFont());
}

// No frame runs between the changes and the look-ups, so each answer must follow the components'
// present state: first the default without fog, then Day's 0.1 as the earlier created, then Dusk's
// 0.5 once Day is inactive.
TEST_F(RenderSystemHeadless, FirstActiveEnvironmentRules) {
    EXPECT_FALSE(render().environment().fog.enabled);
    GameObject* day = GameObject::Create("Day");
    GameObject* dusk = GameObject::Create("Dusk");
    day->AddComponent<RenderEnvironment>()->environment.fog.density = 0.1f;
    dusk->AddComponent<RenderEnvironment>()->environment.fog.density = 0.5f;
    EXPECT_EQ(render().environment().fog.density, 0.1f);
    day->SetActive(false);
    EXPECT_EQ(render().environment().fog.density, 0.5f);
}

TEST_F(RenderSystemHeadless, TextureSizesComeFromTheFilesAndMissingOnesAreLoggedOnce) {
    // The sides are unequal so that a swap of width and height would show.
    ASSERT_TRUE(SavePng(Image::Filled(24, 12, Color{}), (content / "textures" / "crosshair.png").string()));
    EXPECT_EQ(render().TextureSize("textures/crosshair"), Vec2(24, 12));
    EXPECT_EQ(render().FindTexture("textures/crosshair"), nullptr);  // nothing on a GPU headless

    std::vector<std::string> lines;
    // The sink writes to the local `lines`, so the previous sink goes back before the next ASSERT,
    // which could leave the test early.
    const LogSink previous = SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(render().TextureSize("textures/none"), Vec2(0, 0));
    EXPECT_EQ(render().TextureSize("textures/none"), Vec2(0, 0));
    SetLogSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("textures/none"), std::string::npos) << lines[0];
}

// What the scene facility hands asset loaders, over the test's content folder.
class FolderLoading : public AssetLoading, public LoadContext {
  public:
    explicit FolderLoading(fs::path dir) : dir(std::move(dir)) {}
    const fs::path& contentDir() const override { return dir; }
    nlohmann::json ReadJson(const fs::path& relative) override {
        std::ifstream in(dir / relative);
        if (!in) throw ContentError(relative.string() + ": no such file");
        return nlohmann::json::parse(in);
    }
    LoadContext& references() override { return *this; }
    // Both look-ups throw, so a material that asked for an object or another asset would fail its
    // test instead of quietly receiving null.
    GameObject* ResolveObject(std::string_view) override { throw ContentError(": no objects in assets"); }
    std::shared_ptr<const void> LoadAsset(std::string_view, std::type_index) override {
        throw ContentError(": no assets here");
    }
    fs::path dir;
};

TEST_F(RenderSystemHeadless, MaterialsLoadAsAssetsWithTheirFileInErrors) {
    Write("materials/rifle_black.json",
          R"({"color": [0.1, 0.1, 0.1, 1], "mainTexture": "textures/rifle", "lit": true})");
    Write("materials/broken.json", R"({"color": "black"})");
    Write("materials/unpainted.json", R"({"mainTexture": "textures/missing"})");
    ASSERT_TRUE(SavePng(Image::Filled(4, 4, Color{}), (content / "textures" / "rifle.png").string()));
    const AssetLoader* loader = FindAssetLoader(typeid(Material));
    ASSERT_NE(loader, nullptr);
    FolderLoading loading(content);
    // The cast is unchecked and relies on the loader having been looked up by typeid(Material).
    const auto material =
        std::static_pointer_cast<const Material>((*loader)("materials/rifle_black", loading));
    EXPECT_EQ(material->mainTexture, "textures/rifle");
    EXPECT_FLOAT_EQ(material->color.r, 0.1f);
    try {
        (*loader)("materials/broken", loading);
        // FAIL returns from the test instead of throwing, so the handler below cannot swallow it.
        FAIL() << "a colour written as a word was accepted";
    } catch (const ContentError& e) {
        const std::string message = e.what();
        // Searching backwards from position 0 can match only at the start, so this demands a
        // prefix: 0 when the message begins with the file and field, npos otherwise.
        EXPECT_EQ(message.rfind("materials/broken.json: color", 0), 0u) << message;
    }
    try {
        (*loader)("materials/unpainted", loading);
        FAIL() << "a material without its picture was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(
                      "materials/unpainted.json: mainTexture: no picture \"textures/missing\"", 0),
                  0u)
            << e.what();
    }
}

}  // namespace
}  // namespace ls
