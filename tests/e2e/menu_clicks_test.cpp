// Clicks on the real menu and gameplay screens, as the window delivers them: synthetic SDL mouse events
// at a person's timings through SdlInput, the UI's hit tests and the widgets' bindings.

#include "app/sdl_input.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/profile/player_prefs_manager.h"
#include "tests/e2e/real_content.h"

namespace longshot {
namespace {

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

// The real screens fed through SdlInput as the window feeds them.
class MenuClicks : public RealContent {
  protected:
    MenuClicks() { sdl.SetViewSize(kWidth, kHeight); }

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
