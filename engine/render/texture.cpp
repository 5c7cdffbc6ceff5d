/*
 * Owns a GL texture and fills it from images or from blocks of texels. Create makes the storage
 * and sets the sampler, Update writes a rectangle of level 0, and FromImage runs both and then
 * builds mipmaps for smooth images. Single-channel textures read as white with the value as alpha,
 * by swizzle on desktop GL and by expanded RGBA texels in the browser. These calls leave their
 * texture bound.
 */
#include "engine/render/texture.h"

#include <utility>
#include <vector>

namespace ls {

namespace {

// Acts on the texture bound to GL_TEXTURE_2D, so callers bind theirs first.
void ApplySampler(SamplerDesc sampler, bool mipmaps) {
    const GLint wrap = sampler.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // A mipmap filter on a texture without its smaller levels makes it incomplete. Create
    // therefore passes false, and FromImage switches over after generating them.
    const GLint minFilter = !sampler.smooth ? GL_NEAREST : (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampler.smooth ? GL_LINEAR : GL_NEAREST);
}

}  // namespace

Texture::Texture(Texture&& other) noexcept
    : texture(std::exchange(other.texture, 0)),
      size{other.size[0], other.size[1]},
      texelFormat(other.texelFormat) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        // The old texture must go before its name is overwritten, or it would leak.
        if (texture != 0) glDeleteTextures(1, &texture);
        texture = std::exchange(other.texture, 0);
        size[0] = other.size[0];
        size[1] = other.size[1];
        texelFormat = other.texelFormat;
    }
    return *this;
}

Texture::~Texture() {
    if (texture != 0) glDeleteTextures(1, &texture);
}

Texture Texture::FromImage(const Image& image, SamplerDesc sampler) {
    Texture result;
    if (image.empty()) return result;
    result = Create(image.width, image.height, TextureFormat::Rgba8, sampler);
    result.Update(0, 0, image.width, image.height, image.pixels.data(), image.width);
    if (sampler.smooth) {
        glBindTexture(GL_TEXTURE_2D, result.texture);
        // Built from level 0, so it has to follow Update.
        glGenerateMipmap(GL_TEXTURE_2D);
        ApplySampler(sampler, true);
    }
    return result;
}

Texture Texture::Create(int width, int height, TextureFormat format, SamplerDesc sampler) {
    Texture result;
    result.size[0] = width;
    result.size[1] = height;
    result.texelFormat = format;
    glGenTextures(1, &result.texture);
    glBindTexture(GL_TEXTURE_2D, result.texture);
    if (format == TextureFormat::Rgba8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    } else {
#ifdef __EMSCRIPTEN__
        // WebGL 2 has no texture swizzle: coverage is kept as white texels with that alpha (see Update).
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
#else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        // Relies on the four swizzle parameters having consecutive values, R to A.
        for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + i, swizzle[i]);
#endif
    }
    ApplySampler(sampler, false);
    return result;
}

void Texture::Update(int x, int y, int w, int h, const uint8_t* data, int rowLength) {
#ifdef __EMSCRIPTEN__
    if (texelFormat == TextureFormat::Alpha8) {
        // Only glyphs are uploaded this way, a few at a time.
        static std::vector<uint8_t> texels;
        texels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        for (int row = 0; row < h; ++row)
            for (int column = 0; column < w; ++column) {
                // Source rows are `rowLength` apart, packed ones `w`: with w 8 and rowLength 256,
                // row 1, column 2 reads byte 258 and writes from byte 40.
                uint8_t* texel = &texels[(static_cast<size_t>(row) * static_cast<size_t>(w) +
                                          static_cast<size_t>(column)) *
                                         4];
                texel[0] = texel[1] = texel[2] = 255;
                texel[3] = data[static_cast<size_t>(row) * static_cast<size_t>(rowLength) +
                                static_cast<size_t>(column)];
            }
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        return;
    }
#endif
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows may start at any byte; the default alignment of 4 would skew one-byte texels whose row
    // length is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    const bool rgba = texelFormat == TextureFormat::Rgba8;
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, data);
    // Global GL state: left set, it would misread the rows of later uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// Leaves `unit` active, so later texture binds act on that unit.
void Texture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace ls
