#pragma once
// The game's rifles: a Gun whose shot, bolt and reload are states of an animator ("Shoot", "Bolt",
// "Reload" triggers), and which drives the gameplay screen's zoom slider, scope and sway overlays and
// the magazine label. It reloads once the first time it is idle, and every reload ends the zoom.

#include "engine/animation/animator.h"
#include "engine/ui/graphics.h"
#include "engine/ui/slider.h"
#include "game/player/gun.h"
#include "game/player/slider_settings.h"

namespace game {

class GunMecanim : public Gun {
  public:
    /// The state machine on the rifle; the one on the rifle's object when not authored.
    ls::Handle<ls::Animator> animator;
    /// Taken from PlayerUIManager on the first frame: the zoom slider, the scope and sway overlays and
    /// the slider's settings.
    ls::Handle<ls::Slider> zoomSlider;
    ls::Handle<ls::GameObject> scope;
    ls::Handle<ls::GameObject> noise;

    // Run-time state: set while playing, never authored, so not in the schema.
    ls::Handle<SliderSettings> sliderSettings;
    /// Shows "Clip/ClipSize" (never in the survival mode); the active object named "clipText" when not
    /// authored.
    ls::Handle<ls::Text> clipText;
    /// The first reload after creation has been started.
    bool isGunReloaded = false;

    void Describe(ls::Schema& s);
    void OnStart();

    void UpdateGun() override;
    void ShootAnimation() override;

  private:
    void UpdateState();
    void UpdateScope();
    void WriteClipText(const std::string& text);
};

}  // namespace game
