#pragma once
// Textures on the GPU: RGBA pictures for materials and UI images, and one-channel coverage maps for
// glyph atlases (sampled as white with the coverage as alpha).

#include <cstdint>

#include "engine/render/gl.h"
#include "engine/render/image.h"

namespace ls {

/// What a texel holds.
enum class TextureFormat {
    /// Four bytes r, g, b, a.
    Rgba8,
    /// One byte of coverage, read by shaders as (1, 1, 1, coverage).
    Alpha8,
};

/// How a texture is sampled between and beyond its texels.
struct SamplerDesc {
    /// Linear filtering with mipmaps when true, nearest texel when false.
    bool smooth = true;
    /// Repeat the picture outside [0, 1] when true, clamp to the edge when false.
    bool repeat = false;
};

/// A 2D texture. Move-only; the GL context must be current when it is made, used and destroyed.
class Texture {
  public:
    Texture() = default;
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    /// Uploads `image` (its top row becomes v = 0). An empty image gives an invalid texture.
    static Texture FromImage(const Image& image, SamplerDesc sampler = {});
    /// A width x height texture of `format` with undefined contents, filled later with Update. Smooth
    /// sampling here means linear without mipmaps.
    static Texture Create(int width, int height, TextureFormat format, SamplerDesc sampler = {});

    /// Replaces the texels of the rectangle (x, y, w, h) with `data`, rows of `rowLength` texels each
    /// (the rectangle may be cut out of a larger picture). Pitfall: no mipmaps are rebuilt.
    void Update(int x, int y, int w, int h, const uint8_t* data, int rowLength);
    /// Binds the texture to texture unit `unit`.
    void Bind(int unit) const;

    /// True once made.
    bool valid() const { return texture != 0; }
    /// The GL texture name, size in texels and texel format.
    GLuint id() const { return texture; }
    int width() const { return size[0]; }
    int height() const { return size[1]; }
    TextureFormat format() const { return texelFormat; }

  private:
    GLuint texture = 0;
    int size[2] = {0, 0};
    TextureFormat texelFormat = TextureFormat::Rgba8;
};

}  // namespace ls
