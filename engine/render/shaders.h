#pragma once
// The renderer's shader bodies, without the version line (see ShaderPrelude). They keep to the language
// shared by GLSL 3.30 and GLSL ES 3.00: explicit attribute and output locations, no texture-size queries,
// no integer bit tricks beyond gl_VertexID.

#include <string_view>

namespace ls {

/// How many lights one camera's view can use; further lights are dropped, the nearest kept.
inline constexpr int kMaxLights = 8;

/// Meshes with a material: colour x main texture, lit by ambient + lights, fogged, fading into the sky's
/// haze before the draw distance. The fragment shader is built with a line "#define SHADOW_TAPS n" in
/// front: 0 for no shadows, else the first light is shadowed by the sun's shadow map with 1, 4 or 9 taps.
/// This vertex shader and the shadow map's are built a second time with "#define SKINNED" in front, for
/// skinned meshes: each vertex is bent by its joints, read from the joint palette (joint_palette.h).
extern const std::string_view kMeshVertexShader;
extern const std::string_view kMeshFragmentShader;
/// The gradient sky drawn by the Skybox clear, as one triangle over the viewport.
extern const std::string_view kSkyVertexShader;
extern const std::string_view kSkyFragmentShader;
/// Depth only, for the sun's shadow map.
extern const std::string_view kShadowVertexShader;
extern const std::string_view kShadowFragmentShader;
/// Coloured, textured quads: UI and particle billboards.
extern const std::string_view kSpriteVertexShader;
extern const std::string_view kSpriteFragmentShader;

}  // namespace ls
