#pragma once
// The player's hands: every frame it reads the touch-control input layer's axes, buttons and keys and
// drives the first-person motor (look, move, jump, run, breath) and the gun handler (fire, zoom, zoom
// steps, reload, switching rifles, aim offset). The look is scaled by the stored sensitivity: the
// horizontal axis by its square, the vertical by itself.

#include "engine/core/component.h"
#include "game/player/fps_controller.h"
#include "game/player/gun_handle.h"
#include "game/player/slider_settings.h"

namespace game {

class FPSInputController : public ls::Component {
  public:
    // Run-time state: set while playing, never authored, so not in the schema.
    /// The gun handler and the motor on the same object, found when the component is created.
    ls::Handle<GunHandle> gunHandle;
    ls::Handle<FPSController> FPSmotor;
    /// The zoom slider's settings, taken from PlayerUIManager whenever the player object wakes.
    ls::Handle<SliderSettings> sliderSettings;
    /// Look multiplier: the stored sensitivity / 5.
    float sensitivityVariable = 1.0f;

    void OnCreate();
    void OnEnable();
    void OnUpdate();

    /// Sets the look multiplier to value / 5.
    void SetSensitivity(float value);

    /// The look input the motor is handed for the look axes' values (horizontal, vertical).
    ls::Vec2 LookFor(ls::Vec2 axes) const;

  private:
    void Look(FPSController& motor) const;
    void Fire(GunHandle& gun) const;
    void Keys(GunHandle& gun) const;
};

}  // namespace game
