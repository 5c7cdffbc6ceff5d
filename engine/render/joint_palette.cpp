#include "engine/render/joint_palette.h"

#include <algorithm>
#include <utility>

namespace ls {

void PutJoint(const Mat4& skin, Vec4* row) {
    for (int r = 0; r < 3; ++r) row[r] = Vec4(skin[0][r], skin[1][r], skin[2][r], skin[3][r]);
}

JointPalette::JointPalette(JointPalette&& other) noexcept
    : texture(std::exchange(other.texture, 0)), rows(std::exchange(other.rows, 0)) {}

JointPalette& JointPalette::operator=(JointPalette&& other) noexcept {
    if (this != &other) {
        if (texture != 0) glDeleteTextures(1, &texture);
        texture = std::exchange(other.texture, 0);
        rows = std::exchange(other.rows, 0);
    }
    return *this;
}

JointPalette::~JointPalette() {
    if (texture != 0) glDeleteTextures(1, &texture);
}

void JointPalette::Upload(std::span<const Vec4> texels) {
    const int wanted = static_cast<int>(std::min(texels.size() / kJointPaletteWidth, kMaxPosedPeople));
    if (wanted == 0) return;
    // On the palette's own unit, so that no other unit's texture is unbound on the way.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + kJointPaletteUnit));
    if (texture == 0) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Float textures filter in no GLES 3 without an extension; texelFetch needs none.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    if (wanted > rows) {
        // Grows by doubling, so that a crowd coming into view reallocates a few times only.
        rows = std::max(wanted, std::min(rows * 2, static_cast<int>(kMaxPosedPeople)));
        rows = std::max(rows, 8);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, static_cast<GLsizei>(kJointPaletteWidth), rows, 0, GL_RGBA,
                     GL_FLOAT, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(kJointPaletteWidth), wanted, GL_RGBA,
                    GL_FLOAT, texels.data());
    glActiveTexture(GL_TEXTURE0);
}

void JointPalette::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace ls
