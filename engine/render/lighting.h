#pragma once
// Lights, fog and sky as the renderer takes them, without any GL: the Light and RenderEnvironment
// components hand these over each frame.

#include <span>

#include "engine/core/enum_names.h"
#include "engine/math/types.h"

namespace ls {

/// The kinds of light.
enum class LightType {
    /// Parallel rays along the light's direction, everywhere (the sun).
    Directional,
    /// From a point in every direction, fading out at `range`.
    Point,
    /// From a point within a cone of `spotAngle` around the direction, fading out at `range`.
    Spot,
};

/// Authored as "Directional", "Point", "Spot".
inline std::span<const EnumName<LightType>> EnumNames(LightType) {
    static constexpr EnumName<LightType> names[] = {
        {"Directional", LightType::Directional}, {"Point", LightType::Point}, {"Spot", LightType::Spot}};
    return names;
}

/// One light of the scene.
struct LightData {
    /// Sun, lamp or spot.
    LightType type = LightType::Point;
    /// World position in metres (point and spot).
    Vec3 position = kVec3Zero;
    /// The way the light shines, unit length (directional and spot).
    Vec3 direction = kVec3Forward;
    /// The light's colour; alpha is ignored.
    Color color;
    /// Multiplies the colour; 0 turns the light off.
    float intensity = 1.0f;
    /// Metres (point and spot).
    float range = 10.0f;
    /// Full opening angle of a spot's cone in degrees.
    float spotAngle = 30.0f;
    /// A directional light casts shadows when it is the first directional light of the view and the
    /// quality level draws them.
    bool shadows = false;
};

/// How fog thickens with distance from the camera.
enum class FogMode { Linear, Exponential, ExponentialSquared };

/// Authored as "Linear", "Exponential", "ExponentialSquared".
inline std::span<const EnumName<FogMode>> EnumNames(FogMode) {
    static constexpr EnumName<FogMode> names[] = {{"Linear", FogMode::Linear},
                                                  {"Exponential", FogMode::Exponential},
                                                  {"ExponentialSquared", FogMode::ExponentialSquared}};
    return names;
}

/// Distance fog.
struct FogSettings {
    /// No fog when false.
    bool enabled = false;
    /// How it thickens with distance.
    FogMode mode = FogMode::ExponentialSquared;
    /// What distant surfaces fade into; alpha is ignored.
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
    /// Exponential modes: how fast the fog thickens, per metre.
    float density = 0.01f;
    /// Linear mode: no fog nearer than start, full fog beyond end (metres).
    float startDistance = 0.0f;
    float endDistance = 300.0f;
};

/// Far silhouettes along the horizon, drawn into the sky, so a level's surroundings end in a skyline
/// in every direction rather than in bare haze.
enum class SkylineKind { None, City, Mesas, Hills };

/// Authored as "None", "City", "Mesas", "Hills".
inline std::span<const EnumName<SkylineKind>> EnumNames(SkylineKind) {
    static constexpr EnumName<SkylineKind> names[] = {{"None", SkylineKind::None},
                                                      {"City", SkylineKind::City},
                                                      {"Mesas", SkylineKind::Mesas},
                                                      {"Hills", SkylineKind::Hills}};
    return names;
}

/// The skyline: what it is, its colour (hazed toward its foot) and how high its tallest point stands,
/// as the sine of its angle above the horizon; the seed picks one skyline of its kind.
struct SkylineSettings {
    SkylineKind kind = SkylineKind::None;
    Color color{0.55f, 0.6f, 0.68f, 1.0f};
    float height = 0.05f;
    float seed = 0.0f;
};

/// Scene-wide lighting and sky.
struct Environment {
    /// Light everywhere, added to the lights' (lit materials only).
    Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
    /// The gradient drawn by cameras that clear with ClearFlags::Skybox.
    Color skyZenith{0.27f, 0.47f, 0.78f, 1.0f};
    /// At eye level.
    Color skyHorizon{0.70f, 0.80f, 0.90f, 1.0f};
    /// Looking down, far below the horizon; just below it the sky takes the colour distant surfaces fade
    /// into (the fog's, else the horizon's), so that the ground's far edge never shows.
    Color skyGround{0.36f, 0.34f, 0.31f, 1.0f};
    FogSettings fog;
    SkylineSettings skyline;
};

}  // namespace ls
