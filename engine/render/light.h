#pragma once
// The Light component: lamps, muzzle flashes and the sun.

#include "engine/core/component.h"
#include "engine/render/lighting.h"

namespace ls {

/// A light at its object's position shining along its object's forward (+Z).
class Light : public Component {
  public:
    /// Fields "lightType" (a component's "type" key names the component itself), "color", "intensity",
    /// "range", "spotAngle", "shadows".
    void Describe(Schema& s);
    /// Joins the renderer's list of lights.
    void OnEnable();
    /// Leaves it.
    void OnDisable();

    /// Sun, lamp or spot.
    LightType type = LightType::Point;
    /// The light's colour; alpha is ignored.
    Color color;
    /// Multiplies the colour; 0 is dark. Muzzle flashes fade this.
    float intensity = 1.0f;
    /// Metres (point and spot lights).
    float range = 10.0f;
    /// Full opening angle of a spot light's cone, degrees.
    float spotAngle = 30.0f;
    /// A directional light casts the scene's shadows when it is the first one and the quality level draws
    /// them; other kinds never do.
    bool shadows = true;

    /// This light as the renderer takes it, placed where its object is now.
    LightData data() const;
};

}  // namespace ls
