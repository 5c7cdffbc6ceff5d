#pragma once
// The poses of skinned people on the GPU: one row of a float texture a person, three texels a joint (the
// rows of its affine matrix, mesh space at rest to world space), then a texel for each colour slot of
// what they wear, read by the skinning vertex shader with texelFetch. A texture, not a uniform array, so that
// every person drawn in one instanced call finds their own pose (GL 3.3 core, GLES 3.0 and WebGL 2 alike).
//
//   palette.Upload(texels);           // once a frame
//   palette.Bind(kJointPaletteUnit);  // the shader's u_joints

#include <cstddef>
#include <span>

#include "engine/math/types.h"
#include "engine/render/gl.h"
#include "engine/render/skinned_model.h"

namespace ls {

/// Where a row's slot colours start, and the texels of one person's row: three for each joint of the
/// palette, one for each colour slot.
inline constexpr std::size_t kSlotColorTexel = kMaxModelJoints * 3;
inline constexpr std::size_t kJointPaletteWidth = kSlotColorTexel + kMaxModelSlots;
/// The most people posed in one frame (rows of the texture; GLES 3 promises 2048).
inline constexpr std::size_t kMaxPosedPeople = 1024;
/// The texture unit the skinning shaders read the palette from.
inline constexpr int kJointPaletteUnit = 2;

/// Writes the rows of `skin` (mesh space at rest to world space) into `row`'s three texels.
void PutJoint(const Mat4& skin, Vec4* row);

/// The texture of joint rows. Move-only; the GL context must be current when it is made, used and
/// destroyed.
class JointPalette {
  public:
    JointPalette() = default;
    JointPalette(JointPalette&& other) noexcept;
    JointPalette& operator=(JointPalette&& other) noexcept;
    JointPalette(const JointPalette&) = delete;
    JointPalette& operator=(const JointPalette&) = delete;
    ~JointPalette();

    /// Replaces the rows: `texels` holds kJointPaletteWidth texels a row, at most kMaxPosedPeople rows (more
    /// are left out). Leaves texture unit 0 active.
    void Upload(std::span<const Vec4> texels);
    /// Binds the texture to texture unit `unit`.
    void Bind(int unit) const;

  private:
    GLuint texture = 0;
    int rows = 0;
};

}  // namespace ls
