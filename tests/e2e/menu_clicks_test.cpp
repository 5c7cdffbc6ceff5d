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
    for (const Timing t : {Timing{0, 0, 1}, Timing{1, 0, 1}, Timing{4, 2, 1}, Timing{8, 3, 10},
                           Timing{0, 0, 0}, Timing{0, 0, 0}, Timing{2, 1, 0}, Timing{0, 0, 1}}) {
        const bool before = sound->isOn();
        Click("AmbientSound", t.framesHeld, t.wobble);
        EXPECT_NE(sound->isOn(), before) << "held " << t.framesHeld << " frames";
        EXPECT_EQ(game::PlayerPrefsManager::GetAmbientSound(), sound->isOn() ? 3 : 0);
        app.RunFrames(t.framesAfter);
    }
    Click("CloseSettings", 1);
    EXPECT_FALSE(Object("settings").activeSelf());
}

TEST_F(MenuClicks, EveryCloseAndOkTakesItsFirstClickAtAnyTiming) {
    struct Case {
        const char* open;   // the button that opens the panel
        const char* close;  // the one that closes it
        const char* panel;
    };
    const Case cases[] = {{"SettingsButton", "CloseSettings", "settings"},
                          {"NameButton", "CloseName", "namePanel"},
                          {"RateButton", "NoButton", "RatePrompt"},
                          {"FreeCoinsButton", "InfoOkButton", "infoDialogeMenu"}};
    game::PlayerPrefsManager::SetIsPlayerNameSet(3);
    Load("Menus");
    for (const int framesHeld : {0, 1, 4}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.close << ", held " << framesHeld << " frames");
            Click(c.open, framesHeld);
            app.RunFrames(2);
            ASSERT_TRUE(Object(c.panel).activeInHierarchy());
            Click(c.close, framesHeld, framesHeld > 0 ? 2.0f : 0.0f);
            EXPECT_FALSE(Object(c.panel).activeInHierarchy()) << "the first click closes it";
        }
    }
}

}  // namespace
}  // namespace longshot
