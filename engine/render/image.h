#pragma once
// Pictures in memory: 8-bit RGBA pixels, rows from the top down. Textures are made from them and
// screenshots are read into them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/types.h"

namespace ls {

/// An RGBA8 picture. Row 0 is the top row; each pixel is four bytes r, g, b, a.
struct Image {
    /// Size in pixels.
    int width = 0;
    int height = 0;
    /// width * height * 4 bytes.
    std::vector<uint8_t> pixels;

    /// A width x height picture filled with `fill`. Sizes below 0 count as 0.
    static Image Filled(int width, int height, Color fill);

    /// True when the picture has no pixels.
    bool empty() const { return pixels.empty(); }
    /// The pixel at column x, row y (from the top) as a colour in [0, 1]. Pitfall: no bounds check
    /// beyond an assert; use Contains first for positions that come from outside.
    Color At(int x, int y) const;
    /// True when (x, y) lies inside the picture.
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    /// Writes one pixel; channels are clamped to [0, 1].
    void Set(int x, int y, Color c);
    /// Turns the picture upside down (GL reads rows from the bottom up).
    void FlipRows();
};

/// Reads a PNG, JPEG, BMP or TGA file into RGBA8. On failure returns nothing and sets `error` to a
/// message naming the file and the reason.
std::optional<Image> LoadImage(const std::string& path, std::string& error);

/// Writes `image` as a PNG file. On failure (empty image, unwritable path) logs a line naming the file
/// and returns false.
bool SavePng(const Image& image, const std::string& path);

}  // namespace ls
