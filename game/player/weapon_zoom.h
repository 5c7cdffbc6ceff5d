#pragma once
// On a rifle model: hides the model while the view is zoomed in past ThresholdFOV and draws the scope's
// crosshairs over the screen then, a plain crosshair otherwise.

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
    bool IsZoom = false;
    /// The objects of the model's renderers, hidden while zoomed.
    std::vector<ls::Handle<ls::GameObject>> objectTemp;
    /// The objects have been collected again on the first frame of the zoom check.
    bool saved = false;

    void Describe(ls::Schema& s);
    void OnStart();
    void OnUpdate();
    void OnGui();

  private:
    void Collect();
};

}  // namespace game
