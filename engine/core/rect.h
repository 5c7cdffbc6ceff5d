#pragma once
// Axis-aligned rectangles for screens, viewports and texture regions.

#include "engine/core/schema.h"
#include "engine/math/types.h"

namespace ls {

/// A rectangle from its corner (x, y) with a width and a height. Which corner depends on who hands it
/// out, and each says so: the renderer, the UI's draw list and the immediate-mode GUI work in pixels
/// from the top left with y growing downwards; the UI's layout and pointer from the bottom left with y
/// growing upwards (as InputSystem::pointerPosition does); a camera viewport is a fraction of the
/// screen from the bottom left; as texture coordinates, (0, 0) is the first texel row of the image.
struct Rect {
    /// The corner the rectangle is measured from, and its size.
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
    Rect FlippedY(float screenHeight) const { return {x, screenHeight - yMax(), width, height}; }

    /// Fields "x", "y", "width", "height".
    void Describe(Schema& s) { s.Field("x", x).Field("y", y).Field("width", width).Field("height", height); }

    bool operator==(const Rect&) const = default;
};

}  // namespace ls
