// Clicks on the real menu and gameplay screens, as the window delivers them: synthetic SDL mouse events
// at a person's timings through SdlInput, the UI's hit tests and the widgets' bindings.

#include "engine/ui/toggle.h"
#include "game/profile/player_prefs_manager.h"
#include "tests/e2e/real_content.h"

namespace longshot {
namespace {

class MenuClicks : public RealContent {};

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
