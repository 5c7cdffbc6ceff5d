#pragma once
// The RenderEnvironment component: a scene's ambient light, sky colours and fog.

#include "engine/core/component.h"
#include "engine/render/lighting.h"

namespace ls {

/// The scene's lighting mood. The first one active in the scene is used; without one the defaults of
/// Environment apply (no fog).
class RenderEnvironment : public Component {
  public:
    /// Fields "ambientLight", "skyZenith", "skyHorizon", "skyGround", "fog", "fogMode", "fogColor",
    /// "fogDensity", "fogStartDistance", "fogEndDistance", "skyline", "skylineColor", "skylineHeight",
    /// "skylineSeed".
    void Describe(Schema& s);
    /// Joins the renderer's list of environments.
    void OnEnable();
    /// Leaves it.
    void OnDisable();

    /// Ambient light, sky colours and fog of the scene.
    Environment environment;
};

}  // namespace ls
