/*
 * Exposes a scene's ambient light, sky, fog and skyline as flat authored fields, and keeps them on
 * the renderer's list only while the component is enabled.
 */
#include "engine/render/render_environment.h"

#include "engine/core/application.h"
#include "engine/render/render_system.h"

namespace ls {

void RenderEnvironment::Describe(Schema& s) {
    Environment& e = environment;
    s.Field("ambientLight", e.ambientLight)
        .Field("skyZenith", e.skyZenith)
        .Field("skyHorizon", e.skyHorizon)
        .Field("skyGround", e.skyGround)
        .Field("fog", e.fog.enabled)
        .Field("fogMode", e.fog.mode)
        .Field("fogColor", e.fog.color)
        .Field("fogDensity", e.fog.density)
        .Field("fogStartDistance", e.fog.startDistance)
        .Field("fogEndDistance", e.fog.endDistance)
        .Field("skyline", e.skyline.kind)
        .Field("skylineColor", e.skyline.color)
        .Field("skylineHeight", e.skyline.height)
        .Field("skylineSeed", e.skyline.seed);
}

// The renderer uses the front of its list, so the earliest enabled environment wins and disabling
// it hands over to the next.
void RenderEnvironment::OnEnable() { Application::Current().GetSubsystem<RenderSystem>().Add(*this); }
void RenderEnvironment::OnDisable() { Application::Current().GetSubsystem<RenderSystem>().Remove(*this); }

}  // namespace ls
