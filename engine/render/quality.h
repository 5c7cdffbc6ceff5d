#pragma once
// The six graphics quality levels the settings screen picks from (low is 0, mid 3, high 5).

#include <string_view>

namespace ls {

/// What one quality level changes.
struct QualityLevel {
    std::string_view name;
    /// The 3D scene is drawn at this fraction of the screen's width and height, then scaled up; the UI
    /// is always drawn at full resolution.
    float resolutionScale = 1.0f;
    /// Samples a pixel for anti-aliasing the scene; 0 is none.
    int msaaSamples = 0;
    /// Nothing farther than this many metres from a camera is drawn (the far plane moves in when it is
    /// nearer than this).
    float drawDistance = 1000.0f;
};

/// Number of quality levels: indices 0 to 5.
inline constexpr int kQualityLevelCount = 6;

/// The level at `index`, clamped into 0..5.
const QualityLevel& GetQualityLevel(int index);

}  // namespace ls
