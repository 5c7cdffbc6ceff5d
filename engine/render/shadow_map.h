#pragma once
// The sun's shadow map: a depth picture of the scene seen along the sun's rays, over a box that follows
// the camera. FitSunShadow chooses the box (plain maths, no GL); ShadowMap holds the depth texture.

#include "engine/math/types.h"
#include "engine/render/camera_view.h"
#include "engine/render/gl.h"

namespace ls {

/// Where the sun's shadow map lies for one view.
struct SunShadow {
    /// World space to the map's clip space (x, y and depth in -1..1).
    Mat4 viewProjection = Mat4(1.0f);
    /// World metres one texel of the map covers.
    float texelSize = 0.0f;
    /// Metres from the camera at which the shadows have faded out.
    float reach = 0.0f;
};

/// Fits a map of `mapSize` texels a side to the part of `camera`'s view nearer than `distance` metres (at
/// a 60 degree field of view; a narrower one reaches as much farther as it magnifies, up to `farLimit`),
/// for a sun shining along `direction`. The box is a sphere's, its centre snapped to whole texels, so
/// that shadows stand still while the view turns; casters up to `casterReach` metres towards the sun
/// from it are in the map.
SunShadow FitSunShadow(const CameraView& camera, float aspect, float distance, float farLimit, Vec3 direction,
                       int mapSize, float casterReach = 300.0f);

/// A square depth texture to draw into and to compare against (sampler2DShadow). Move-only; the GL
/// context must be current when it is made, used and destroyed.
class ShadowMap {
  public:
    ShadowMap() = default;
    ShadowMap(ShadowMap&& other) noexcept;
    ShadowMap& operator=(ShadowMap&& other) noexcept;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    /// A map `size` texels a side (at least 1) of `depthBits` (16 or 24) a texel, cleared to the far depth.
    /// Invalid when the GPU refused it (logged).
    static ShadowMap Create(int size, int depthBits = 24);
    /// Draws into the map from now on: binds it, sets the viewport and (unless told not to) clears the
    /// depth.
    void BeginDraw(bool clear = true) const;
    /// The framebuffer the map is drawn through (to copy it).
    GLuint framebufferId() const { return framebuffer; }
    /// Binds the depth texture to texture unit `unit`.
    void Bind(int unit) const;
    /// False when there is no map.
    bool valid() const { return framebuffer != 0; }
    /// Side in texels.
    int size() const { return side; }
    /// Bits of depth a texel.
    int depthBits() const { return bits; }

  private:
    void Release();
    GLuint framebuffer = 0;
    GLuint depth = 0;
    int side = 0;
    int bits = 24;
};

}  // namespace ls
