// What the scope's lens shows on a real level: the scene, never the rifle's own muzzle flash and smoke,
// which the unzoomed view does show.

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "game/flow/game_state_manager.h"
#include "game/player/muzzle_flash.h"
#include "game/player/player_ui_manager.h"
#include "game/profile/player_prefs_manager.h"
#include "tests/e2e/real_content.h"

namespace longshot {
namespace {

class ScopeView : public RealContent {
  protected:
    // Whether the view camera draws every part of the muzzle flash alive now; fails when there is none.
    static bool FlashDrawn(const ls::Camera& view) {
        bool any = false, drawn = true;
        for (game::MuzzleFlash* flash :
             ls::Application::Current().FindObjectsOfType<game::MuzzleFlash>(false)) {
            if (flash->gameObject().name() != "MuzzleFlash") continue;  // the gunmen's flashes are seen
            any = true;
            // The flame and its light on the flash itself, the smoke on its child.
            std::vector<const ls::GameObject*> parts{&flash->gameObject()};
            for (const ls::Transform* child : flash->transform().children())
                parts.push_back(&child->gameObject());
            for (const ls::GameObject* part : parts)
                if ((view.cullingMask & (1 << part->layer())) == 0) drawn = false;
        }
        EXPECT_TRUE(any) << "the shot made a muzzle flash";
        return drawn;
    }
};

TEST_F(ScopeView, TheLensNeverShowsTheMuzzleFlashAndTheOpenViewDoes) {
    game::PlayerPrefsManager::SetSMap(1);
    game::PlayerPrefsManager::SetCurrentLevelOfStoryOne(2);
    Load("StoryOne_Levels");
    game::GameStateManager& gsm = *game::GameStateManager::instance->Get();
    gsm.OkButton();
    app.RunFrames(10);
    ASSERT_FALSE(gsm.currentPlayerCameras.empty());
    const ls::Camera& view = *gsm.currentPlayerCameras[0]->GetComponent<ls::Camera>();
    ls::Slider& zoom = *game::PlayerUIManager::instance->Get()->slider;

    for (const bool zoomed : {false, true}) {
        SCOPED_TRACE(zoomed ? "zoomed" : "open view");
        zoom.SetValue(zoomed ? zoom.minValue() : zoom.maxValue());
        app.RunFrames(30);
        ls::Input().HoldButtonFor("Fire1", 0.05f);
        app.RunFrames(3);
        EXPECT_EQ(FlashDrawn(view), !zoomed);
        app.RunFrames(150);  // the flash's lifetime, and the bolt
    }
}

}  // namespace
}  // namespace longshot
