#pragma once
// The six graphics quality levels the settings screen picks from (low is 0, mid 3, high 5).

#include "engine/platform/platform.h"

namespace ls {

/// What one quality level changes.
struct QualityLevel {
    /// The 3D scene is drawn at this fraction of the screen's width and height, then scaled up; the UI
    /// is always drawn at full resolution.
    float resolutionScale = 1.0f;
    /// Samples a pixel for anti-aliasing the scene; 0 is none.
    int msaaSamples = 0;
    /// Nothing farther than this many metres from a camera is drawn (the far plane moves in when it is
    /// nearer than this).
    float drawDistance = 1000.0f;
};

/// The level at `index`, clamped into 0..kQualityLevelCount - 1 (the levels the platform names).
const QualityLevel& GetQualityLevel(int index);

}  // namespace ls
