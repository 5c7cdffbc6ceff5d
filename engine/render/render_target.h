#pragma once
// Offscreen framebuffers: the 3D scene is drawn into one at the quality level's resolution and
// multisampling, then resolved and scaled onto the window.

#include "engine/render/gl.h"
#include "engine/render/image.h"

namespace ls {

/// A framebuffer with an RGBA8 colour buffer and a 24-bit depth buffer. Move-only; the GL context must
/// be current when it is made, used and destroyed.
class RenderTarget {
  public:
    RenderTarget() = default;
    RenderTarget(RenderTarget&& other) noexcept;
    RenderTarget& operator=(RenderTarget&& other) noexcept;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    /// A width x height target with `samples` samples a pixel (0 or 1: no multisampling; more is clamped
    /// to what the GPU offers). Sizes below 1 count as 1.
    static RenderTarget Create(int width, int height, int samples);

    /// Draws into this target from now on (and sets the viewport to all of it).
    void Bind() const;
    /// Copies the colour into the rectangle (0, 0, dstWidth, dstHeight) of framebuffer `dstFramebuffer`
    /// (0 is the window), resolving samples. Pitfall: a multisampled target can only be copied at its
    /// own size; scale through a single-sampled one.
    void BlitTo(GLuint dstFramebuffer, int dstWidth, int dstHeight, bool smooth) const;

    /// False when the GPU refused the framebuffer (logged).
    bool valid() const { return framebuffer != 0; }
    /// The GL framebuffer name, size in pixels and samples a pixel (0: none).
    GLuint id() const { return framebuffer; }
    int width() const { return size[0]; }
    int height() const { return size[1]; }
    int samples() const { return sampleCount; }

  private:
    void Release();

    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
    int size[2] = {0, 0};
    int sampleCount = 0;
};

/// Reads the colour of the currently bound read framebuffer, rectangle (0, 0, width, height), as a
/// picture with its top row first.
Image ReadPixels(int width, int height);

}  // namespace ls
