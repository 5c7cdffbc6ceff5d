/*
 * Owns a GL framebuffer together with its colour and depth renderbuffers. Create builds all three
 * and hands back an empty target when GL refuses the combination, Bind aims drawing at the result,
 * and BlitTo copies its colour into another framebuffer. A name of 0 means nothing is owned, which
 * is how the moves, Release and the destructor agree on who deletes what. ReadPixels works on
 * whatever framebuffer is bound for reading, so bind first.
 */
#include "engine/render/render_target.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace ls {

RenderTarget::RenderTarget(RenderTarget&& other) noexcept
    : framebuffer(std::exchange(other.framebuffer, 0)),
      colour(std::exchange(other.colour, 0)),
      depth(std::exchange(other.depth, 0)),
      size{other.size[0], other.size[1]},
      sampleCount(other.sampleCount) {}

RenderTarget& RenderTarget::operator=(RenderTarget&& other) noexcept {
    if (this != &other) {
        // Frees this target's own objects first, since overwriting their names would leak them on
        // the GPU.
        Release();
        framebuffer = std::exchange(other.framebuffer, 0);
        colour = std::exchange(other.colour, 0);
        depth = std::exchange(other.depth, 0);
        size[0] = other.size[0];
        size[1] = other.size[1];
        sampleCount = other.sampleCount;
    }
    return *this;
}

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
    if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
    if (colour != 0) glDeleteRenderbuffers(1, &colour);
    if (depth != 0) glDeleteRenderbuffers(1, &depth);
    // Zeroed names make a second call do nothing and turn valid() false.
    framebuffer = colour = depth = 0;
}

RenderTarget RenderTarget::Create(int width, int height, int samples) {
    RenderTarget result;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 16 where the GPU's maximum is 8 gives 8; asking for 1 or less gives 0, which is
    // single-sampled storage.
    result.sampleCount = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
    result.size[0] = std::max(width, 1);
    result.size[1] = std::max(height, 1);

    glGenFramebuffers(1, &result.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, result.framebuffer);
    glGenRenderbuffers(1, &result.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, result.colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, result.sampleCount, GL_RGBA8, result.size[0],
                                     result.size[1]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, result.colour);
    glGenRenderbuffers(1, &result.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, result.depth);
    // Depth takes the same sample count as colour, because GL calls a framebuffer with differing
    // counts incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, result.sampleCount, GL_DEPTH_COMPONENT24,
                                     result.size[0], result.size[1]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, result.depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log("render: framebuffer {}x{} with {} samples is incomplete (0x{:04x})", result.size[0],
            result.size[1], result.sampleCount, status);
        // The destructor of result deletes the three objects made above, so a refused target leaks
        // nothing.
        return RenderTarget{};
    }
    return result;
}

void RenderTarget::Bind() const {
    // An empty target's name is 0, which GL takes as the window, so check valid() first.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size[0], size[1]);
}

void RenderTarget::BlitTo(GLuint dstFramebuffer, int dstWidth, int dstHeight, bool smooth) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dstFramebuffer);
    glBlitFramebuffer(0, 0, size[0], size[1], 0, 0, dstWidth, dstHeight, GL_COLOR_BUFFER_BIT,
                      smooth ? GL_LINEAR : GL_NEAREST);
    // Joins the read and draw bindings again, so a ReadPixels that follows reads the copy.
    glBindFramebuffer(GL_FRAMEBUFFER, dstFramebuffer);
}

Image ReadPixels(int width, int height) {
    Image image = Image::Filled(width, height, Color{0, 0, 0, 0});
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL delivers the bottom row first.
    image.FlipRows();
    return image;
}

}  // namespace ls
