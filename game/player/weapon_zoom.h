#pragma once
// On a rifle model: hides the model while the view is zoomed in past ThresholdFOV and draws the scope's
// crosshairs over the screen then, a plain crosshair otherwise. While zoomed the view camera leaves out
// the player's own layer, where the rifle's muzzle flash and smoke are: the lens shows only the scene.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/camera.h"

namespace game {

class WeaponZoom : public ls::Component {
  public:
    /// Texture names: the crosshair while not zoomed, the scope picture while zoomed.
    std::string CrosshairImg;
    std::string CrosshairZoom;
    /// The view camera; the camera of the object named "FPSCamera" when not authored.
    ls::Handle<ls::Camera> FPSCamera;
    /// Fields of view at or below this count as zoomed, degrees.
    float ThresholdFOV = 45.0f;

    // Run-time state: set while playing, never authored, so not in the schema.
    bool IsZoom = false;
    /// The objects of the model's renderers, hidden while zoomed.
    std::vector<ls::Handle<ls::GameObject>> objectTemp;
    /// The objects have been collected again on the first frame of the zoom check.
    bool saved = false;

    void Describe(ls::Schema& s);
    void OnStart();
    void OnUpdate();
    void OnGui();
    /// Gives the view camera back the player's layer.
    void OnDisable();

  private:
    void Collect();
    /// Leaves the player's layer out of the view camera's culling mask, or puts it back.
    void HidePlayerLayer(bool hide);
    /// The player's layer as a culling-mask bit (0 when the layer file has none), found when it starts.
    int32_t playerLayerBit_ = 0;
};

}  // namespace game
