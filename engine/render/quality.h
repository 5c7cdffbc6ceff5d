#pragma once
// The six graphics quality levels the settings screen picks from (low is 0, mid 3, high 5). Every level
// draws the scene at the window's full resolution; the lower levels save time on shadows, lights,
// anti-aliasing and draw distance instead.

#include "engine/platform/platform.h"

namespace ls {

/// What one quality level changes.
struct QualityLevel {
    /// The 3D scene is drawn at this fraction of the screen's width and height, then scaled up; the UI
    /// is always drawn at full resolution. 1 on every level on a desktop: a scaled-up scene is blurred
    /// and jagged at the sizes a desktop window has.
    float resolutionScale = 1.0f;
    /// Samples a pixel for anti-aliasing the scene; 0 is none.
    int msaaSamples = 0;
    /// Nothing farther than this many metres from a camera is drawn (the far plane moves in when it is
    /// nearer than this). Surfaces fade into the sky's haze before it, so it never shows as an edge.
    float drawDistance = 1000.0f;
    /// Side in texels of the sun's shadow map; 0 draws no shadows.
    int shadowMapSize = 0;
    /// Metres from the camera that the sun's shadows reach at a 60 degree field of view; a zoomed-in view
    /// reaches as much farther as it magnifies (never beyond the draw distance). Shadows fade out at the end.
    float shadowDistance = 0.0f;
    /// Depth comparisons a shadowed pixel takes (each one filtered over 2 x 2 texels): 1 or 4 or 9.
    int shadowTaps = 1;
    /// Point and spot lights a view uses at most (directional ones always count first); up to kMaxLights.
    int maxLights = 8;
    /// Bits of depth a texel of the shadow map keeps: 16 (half the memory and bandwidth) or 24.
    int shadowDepthBits = 24;
};

/// The level at `index`, clamped into 0..kQualityLevelCount - 1 (the levels the platform names).
const QualityLevel& GetQualityLevel(int index);

}  // namespace ls
