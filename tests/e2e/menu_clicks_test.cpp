// Clicks on the real menu and gameplay screens, as the window delivers them: synthetic SDL mouse events
// at a person's timings through SdlInput, the UI's hit tests and the widgets' bindings.

#include <gtest/gtest.h>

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
#include "engine/ui/toggle.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "game/profile/player_prefs_manager.h"

namespace longshot {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

SDL_Event MouseButton(ls::Vec2 at, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    return e;
}

SDL_Event MouseMotion(ls::Vec2 at, ls::Vec2 by) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(at.x);
    e.motion.y = static_cast<int>(at.y);
    e.motion.xrel = static_cast<int>(by.x);
    e.motion.yrel = static_cast<int>(by.y);
    return e;
}

// The game's content in a headless application of 1280 x 720 pixels, its profile in memory, fed through
// SdlInput as the window feeds it.
class MenuClicks : public ::testing::Test {
  protected:
    MenuClicks() {
        RegisterAllTypes();
        RunOptions options;
        options.headless = true;
        options.keepProfileInMemory = true;
        options.contentDir = std::filesystem::path(LONGSHOT_SOURCE_DIR) / "content";
        EXPECT_EQ(ConfigureApplication(options), "");
        ls::Ui().SetScreenSize(kWidth, kHeight);
        sdl.SetViewSize(kWidth, kHeight);
    }

    void Load(const char* scene) {
        ASSERT_TRUE(app.GetSubsystem<ls::SceneManager>().LoadScene(scene));
        app.RunFrames(3);
    }

    static ls::GameObject& Object(const char* path) {
        std::string error;
        ls::GameObject* o = FindByPath(path, error);
        EXPECT_NE(o, nullptr) << error;
        return *o;
    }

    // The middle of an object's rectangle in SDL's window units (top left based).
    static ls::Vec2 WindowPoint(const char* path) {
        const ls::Rect r = Object(path).GetComponent<ls::RectTransform>()->screenRect();
        return {r.x + r.width / 2, static_cast<float>(kHeight) - (r.y + r.height / 2)};
    }

    // A press and release on `path`, `framesHeld` frames apart (0: in the same frame), with the pointer
    // wandering `wobble` pixels in between as a hand does.
    void Click(const char* path, int framesHeld, float wobble = 0) {
        const ls::Vec2 at = WindowPoint(path);
        sdl.Handle(MouseMotion(at, {0, 0}));
        sdl.Handle(MouseButton(at, true));
        for (int i = 0; i < framesHeld; ++i) {
            app.RunFrame();
            if (wobble != 0) sdl.Handle(MouseMotion(at + ls::Vec2(i % 2 ? -wobble : wobble, wobble), {wobble, wobble}));
        }
        sdl.Handle(MouseButton(at + ls::Vec2(wobble, wobble), false));
        app.RunFrame();
    }

    ls::Application app;
    SdlInput sdl{ls::Input(), ls::Ui()};
};

TEST_F(MenuClicks, EveryClickOnTheSoundSwitchFlipsIt) {
    Load("Menus");
    Click("CloseName", 2);
    Click("SettingsButton", 3);
    ASSERT_TRUE(Object("settings").activeSelf());
    auto* sound = Object("AmbientSound").GetComponent<ls::Toggle>();
    struct Timing {
        int framesHeld;
        float wobble;
        int framesAfter;
    };
    for (const Timing t : {Timing{0, 0, 1}, Timing{1, 0, 1}, Timing{4, 2, 1}, Timing{8, 3, 10}, Timing{0, 0, 0},
                           Timing{0, 0, 0}, Timing{2, 1, 0}, Timing{0, 0, 1}}) {
        const bool before = sound->isOn();
        Click("AmbientSound", t.framesHeld, t.wobble);
        EXPECT_NE(sound->isOn(), before) << "held " << t.framesHeld << " frames";
        EXPECT_EQ(game::PlayerPrefsManager::GetAmbientSound(), sound->isOn() ? 3 : 0);
        app.RunFrames(t.framesAfter);
    }
    Click("CloseSettings", 1);
    EXPECT_FALSE(Object("settings").activeSelf());
}

}  // namespace
}  // namespace longshot
namespace longshot {
namespace {
void ReportBlocked(const char* screen) {
    for (ls::Selectable* s : ls::Application::Current().FindObjectsOfType<ls::Selectable>(false)) {
        const auto* rect = s->GetComponent<ls::RectTransform>();
        if (!rect || !s->IsInteractable()) continue;
        const ls::Vec2 c = rect->screenRect().center();
        ls::Graphic* hit = ls::Ui().Raycast(c);
        ls::Selectable* handler = hit ? ls::UiSystem::HandlerFor(hit->gameObject()) : nullptr;
        if (handler != s)
            printf("%s: %s at %.0f,%.0f hit %s\n", screen, s->transform().Path().c_str(), c.x, c.y,
                   hit ? hit->transform().Path().c_str() : "nothing");
    }
}
TEST_F(MenuClicks, Explore) {
    auto show = [&](const char* path, bool on) { std::string e; if (auto* o = FindByPath(path, e)) o->SetActive(on); else printf("no %s\n", path); };
    Load("Menus");
    show("namePanel", false);
    app.RunFrames(2);
    ReportBlocked("menu");
    for (const char* panel : {"settings", "privacyPolicy", "RatePrompt", "infoDialogeMenu"}) {
        show(panel, true); app.RunFrames(3); ReportBlocked(panel); show(panel, false); app.RunFrames(1);
    }
    show("MainMenu", false); show("levelSelection", true); app.RunFrames(3); ReportBlocked("levels");
    show("storySelection", false); show("storyPanel_One", true); show("sideBar", true); app.RunFrames(3); ReportBlocked("story one");
    show("levelSelection", false); show("gearSelection", true); app.RunFrames(3); ReportBlocked("gear");
    game::PlayerPrefsManager::SetSMap(1);
    game::PlayerPrefsManager::SetCurrentLevelOfStoryOne(1);
    Load("StoryOne_Levels");
    app.RunFrames(200);
    ReportBlocked("play");
    for (const char* panel : {"gamePauseScreen", "levelFailScreen", "levelCompletedScreen", "gameRateScreen", "infoDialogeMenu"}) {
        show(panel, true); app.RunFrames(3); ReportBlocked(panel); show(panel, false); app.RunFrames(1);
    }
}
}
}
