/*
 * Exposes a light's settings to the schema, keeps it listed with the current application's
 * RenderSystem while enabled, and turns it into plain LightData on request.
 */
#include "engine/render/light.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/render/render_system.h"

namespace ls {

void Light::Describe(Schema& s) {
    s.Field("lightType", type)
        .Field("color", color)
        .Field("intensity", intensity)
        .Field("range", range)
        .Field("spotAngle", spotAngle)
        .Field("shadows", shadows);
}

void Light::OnEnable() { Application::Current().GetSubsystem<RenderSystem>().Add(*this); }
void Light::OnDisable() { Application::Current().GetSubsystem<RenderSystem>().Remove(*this); }

// Returns a snapshot: position and direction are read from the transform at each call, so a moving
// light needs a fresh one.
LightData Light::data() const {
    LightData d;
    d.type = type;
    d.position = transform().position();
    d.direction = transform().forward();
    d.color = color;
    d.intensity = intensity;
    d.range = range;
    d.spotAngle = spotAngle;
    d.shadows = shadows;
    return d;
}

}  // namespace ls
