#pragma once
// Small types shared by the UI, the immediate-mode GUI and whoever draws them.

#include <span>

#include "engine/core/enum_names.h"
#include "engine/math/types.h"

namespace ls {

/// A rectangle in screen pixels from its corner (x, y) with a width and a height. Which corner depends on
/// who hands it out, and each says so: the UI's layout and pointer work from the bottom left with y
/// growing upwards (as InputSystem::pointerPosition does); the draw list and the immediate-mode GUI from
/// the top left with y growing downwards (as the renderer draws).
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    /// The corner opposite (x, y).
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    /// The middle point.
    Vec2 center() const { return Vec2(x + width * 0.5f, y + height * 0.5f); }
    /// True when p lies inside or on the edge. A rectangle of negative size contains nothing.
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= xMax() && p.y <= yMax(); }
    /// The same rectangle measured from the other vertical end of a screen `screenHeight` pixels tall
    /// (bottom-left based to top-left based, and back).
    ScreenRect FlippedY(float screenHeight) const { return {x, screenHeight - yMax(), width, height}; }

    bool operator==(const ScreenRect&) const = default;
};

/// Where a text sits in its rectangle: three rows (upper, middle, lower) of three columns.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

inline std::span<const EnumName<TextAnchor>> EnumNames(TextAnchor) {
    static constexpr EnumName<TextAnchor> names[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight},
    };
    return names;
}

}  // namespace ls
