/*
 * Creates, edits, loads and saves pictures held in one tightly packed pixel array. Float colours
 * pass through ToByte on the way in and are divided by 255 on the way out, so a colour read back
 * may differ slightly from the one set. File work goes through the stb libraries; LoadImage
 * reports failure in its error string, SavePng in the log.
 */
#include "engine/render/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace ls {

namespace {

// Clamping first keeps the rounded result within 0 to 255; 0.5 becomes 127.5 and rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Image Image::Filled(int width, int height, Color fill) {
    Image image;
    image.width = std::max(width, 0);
    image.height = std::max(height, 0);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    const uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < image.pixels.size(); i += 4) std::memcpy(&image.pixels[i], rgba, 4);
    return image;
}

Color Image::At(int x, int y) const {
    assert(Contains(x, y));
    // Widening y first avoids int overflow in the product. In a picture 4 wide, (1, 2) starts at
    // byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::Set(int x, int y, Color c) {
    assert(Contains(x, y));
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Image::FlipRows() {
    const size_t stride = static_cast<size_t>(width) * 4;
    // With height 3, rows 0 and 2 swap and row 1 stays; with height 0 the loop never runs.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + top * stride, pixels.begin() + (top + 1) * stride,
                         pixels.begin() + bottom * stride);
    }
}

std::optional<Image> LoadImage(const std::string& path, std::string& error) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb return four channels whatever the file holds, which the size copied
    // below relies on.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        error = "cannot read image '" + path + "': " + stbi_failure_reason();
        return std::nullopt;
    }
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(data, data + static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
    return image;
}

bool SavePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        Log("screenshot: nothing to write to '{}' (the picture is empty)", path);
        return false;
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) ==
        0) {
        Log("screenshot: cannot write '{}'", path);
        return false;
    }
    return true;
}

}  // namespace ls
