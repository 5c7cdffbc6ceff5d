/*
 * Supplies the GPU's half of drawing as GLSL text, compiled at run time, so a mistake in these
 * strings shows up only when a program is built. The shadow pair must run first: it fills the
 * depth map that the mesh pair then compares each lit point against. The sky fills what the meshes
 * leave uncovered, and the sprite pair draws flat coloured quads on its own. The programs share
 * one numbering of vertex inputs, so a location moved in one string has to move in the others and
 * in the buffers' layout. SKINNED, SHADOW_TAPS and SLOT_COLORS are macros that must be defined
 * ahead of the text using them.
 */
#include "engine/render/shaders.h"

namespace ls {

// A mat4 input takes four locations and a mat3 three, so a_model fills 8 to 11 and a_normalMatrix
// 12 to 14; with the skin inputs at 4 to 7, only location 3 is free below 16. Joint 2's matrix
// rows are texels 6, 7 and 8 of the palette row a_skin.x. Weights are used as given, so they must
// sum to 1 or the vertex slides towards the world's origin. The normal lift moves only the shadow
// lookup, not gl_Position: a 0.04 m texel gives 0.06 m. u_shadow is declared in both stages and
// must keep one type, or linking fails.
const std::string_view kMeshVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
// Per instance: mesh space to world space, its normal matrix, and the colour that multiplies the texture.
layout(location = 8) in mat4 a_model;
layout(location = 12) in mat3 a_normalMatrix;
layout(location = 15) in vec4 a_color;

uniform mat4 u_viewProjection;
uniform vec4 u_uvTransform;
#ifdef SKINNED
// Per vertex: up to four joints and their weights, and its colour slot. Per instance: x the row of the
// joint palette that poses this person, y how far the surface is pushed out along its normal (an
// outline's shell), z 1 where the slots' colours are the row's, 0 where the instance's colour is.
layout(location = 4) in vec4 a_joints;
layout(location = 5) in vec4 a_weights;
layout(location = 6) in vec4 a_skin;
layout(location = 7) in float a_slot;
// Three texels a joint, the rows of its matrix from the mesh at rest to the world.
uniform highp sampler2D u_joints;

vec4 JointRow(float joint, int row) {
    return texelFetch(u_joints, ivec2(int(joint) * 3 + row, int(a_skin.x)), 0);
}

// The weighted blend of the vertex's joints, row `row` of the matrix.
vec4 SkinRow(int row) {
    return a_weights.x * JointRow(a_joints.x, row) + a_weights.y * JointRow(a_joints.y, row) +
           a_weights.z * JointRow(a_joints.z, row) + a_weights.w * JointRow(a_joints.w, row);
}

// The vertex posed in the world, and its normal.
vec3 Skin(out vec3 normal) {
    vec4 r0 = SkinRow(0);
    vec4 r1 = SkinRow(1);
    vec4 r2 = SkinRow(2);
    normal = vec3(dot(r0.xyz, a_normal), dot(r1.xyz, a_normal), dot(r2.xyz, a_normal));
    vec4 p = vec4(a_position, 1.0);
    return vec3(dot(r0, p), dot(r1, p), dot(r2, p));
}

// The colour of the vertex's slot, from the row after the joints (SLOT_COLORS texels in).
vec4 SlotColor() {
    vec4 slot = texelFetch(u_joints, ivec2(SLOT_COLORS + int(a_slot), int(a_skin.x)), 0);
    return mix(a_color, slot, a_skin.z);
}
#endif

// World to the sun's shadow map's texture space and depth (0..1), and (x) a texel of the map in metres.
uniform mat4 u_shadowMatrix;
uniform vec3 u_shadow;

out vec3 v_worldPosition;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
// Where the point lies in the shadow map. The map's projection is affine, so that this interpolates
// exactly across the triangle.
out vec3 v_shadowPosition;

void main() {
#ifdef SKINNED
    vec3 normal;
    vec4 world = vec4(Skin(normal), 1.0);
    world.xyz += normalize(normal) * a_skin.y;
    v_normal = normal;
#else
    vec4 world = a_model * vec4(a_position, 1.0);
    v_normal = a_normalMatrix * a_normal;
#endif
    v_worldPosition = world.xyz;
#ifdef SKINNED
    v_color = SlotColor();
#else
    v_color = a_color;
#endif
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    // Pushed out along the surface's normal, so that a surface never shadows itself.
    vec3 lifted = world.xyz + normalize(v_normal) * (u_shadow.x * 1.5);
    v_shadowPosition = (u_shadowMatrix * vec4(lifted, 1.0)).xyz;
    gl_Position = u_viewProjection * world;
}
)";

// The shadow scales light 0 alone, so the sun must come first in the arrays, and u_lightCount must
// not pass 8. Point and spot light reaches exactly zero at its range: at half range x is 0.5, the
// window 0.9375, and the result 0.879 / 7.25, about 0.12. Linear fog from 20 to 100 leaves half
// the colour at 60. Haze is mixed in after fog so that a surface at the fade's end is exactly the
// haze colour. Each smoothstep needs its first edge below its second, so the spot's half-angle
// cosine must be less than its softening cosine.
const std::string_view kMeshFragmentShader = R"(
in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;

uniform sampler2D u_mainTexture;
uniform int u_lit;
uniform vec3 u_ambient;
uniform vec3 u_cameraPosition;
uniform int u_lightCount;
// xyz position, w kind: 0 directional, 1 point, 2 spot.
uniform vec4 u_lightPosition[8];
// The way the light shines (its forward direction), unit length.
uniform vec3 u_lightDirection[8];
// Colour times intensity.
uniform vec3 u_lightColor[8];
// x range, y cosine of the spot's half angle, z cosine where the spot's edge starts to soften.
uniform vec4 u_lightParams[8];
// x mode: 0 none, 1 linear, 2 exponential, 3 exponential squared; y density; z start; w end.
uniform vec4 u_fog;
uniform vec3 u_fogColor;
// Where surfaces fade into the sky's haze before the draw distance ends them: x start, y end (metres).
uniform vec2 u_farFade;
uniform vec3 u_hazeColor;

layout(location = 0) out vec4 fragColor;

#if SHADOW_TAPS > 0
in vec3 v_shadowPosition;
uniform highp sampler2DShadow u_shadowMap;
// x a texel of the map in world metres, y the reach in metres from the camera where the shadows have
// faded out, z a texel of the map in its texture space (1 / its side).
uniform vec3 u_shadow;

float ShadowTap(vec3 p, vec2 offset) { return texture(u_shadowMap, vec3(p.xy + offset * u_shadow.z, p.z)); }

// How much of the first light reaches this point. The number of taps is fixed when the shader is built:
// a software renderer runs every side of a branch.
float SunVisibility(float distance) {
    vec3 p = v_shadowPosition;
#if SHADOW_TAPS == 1
    float lit = texture(u_shadowMap, p);
#elif SHADOW_TAPS == 4
    float lit = 0.25 * (ShadowTap(p, vec2(-1.0, -1.0)) + ShadowTap(p, vec2(1.0, -1.0)) +
                        ShadowTap(p, vec2(-1.0, 1.0)) + ShadowTap(p, vec2(1.0, 1.0)));
#else
    float lit = 0.0;
    for (int i = 0; i < 9; ++i) lit += ShadowTap(p, vec2(float(i % 3) - 1.0, float(i / 3) - 1.0));
    lit /= 9.0;
#endif
    bool outside = p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0;
    float fade = smoothstep(u_shadow.y * 0.8, u_shadow.y, distance);
    return outside ? 1.0 : mix(lit, 1.0, fade);
}
#endif

// `sun` scales the first light (its shadow).
vec3 Lighting(vec3 normal, float sun) {
    vec3 total = u_ambient;
    for (int i = 0; i < u_lightCount; ++i) {
        float kind = u_lightPosition[i].w;
        vec3 toLight;
        float attenuation = 1.0;
        if (kind < 0.5) {
            toLight = -u_lightDirection[i];
        } else {
            vec3 offset = u_lightPosition[i].xyz - v_worldPosition;
            float distance = length(offset);
            toLight = offset / max(distance, 1e-4);
            float x = distance / max(u_lightParams[i].x, 1e-4);
            float window = clamp(1.0 - x * x * x * x, 0.0, 1.0);
            attenuation = window * window / (1.0 + 25.0 * x * x);
            if (kind > 1.5) {
                float cosAngle = dot(-toLight, u_lightDirection[i]);
                attenuation *= smoothstep(u_lightParams[i].y, u_lightParams[i].z, cosAngle);
            }
        }
        float facing = max(dot(normal, toLight), 0.0);
        if (i == 0) attenuation *= sun;
        total += u_lightColor[i] * (facing * attenuation);
    }
    return total;
}

float FogVisibility(float distance) {
    if (u_fog.x < 0.5) return 1.0;
    if (u_fog.x < 1.5) return clamp((u_fog.w - distance) / max(u_fog.w - u_fog.z, 1e-4), 0.0, 1.0);
    float d = u_fog.y * distance;
    if (u_fog.x < 2.5) return clamp(exp(-d), 0.0, 1.0);
    return clamp(exp(-d * d), 0.0, 1.0);
}

void main() {
    float distance = length(v_worldPosition - u_cameraPosition);
    vec4 color = v_color * texture(u_mainTexture, v_uv);
    if (u_lit != 0) {
        vec3 normal = normalize(v_normal);
#if SHADOW_TAPS > 0
        float sun = SunVisibility(distance);
#else
        float sun = 1.0;
#endif
        color.rgb *= Lighting(normal, sun);
    }
    color.rgb = mix(u_fogColor, color.rgb, FogVisibility(distance));
    float haze = smoothstep(u_farFade.x, u_farFade.y, distance);
    color.rgb = mix(color.rgb, u_hazeColor, haze);
    fragColor = color;
}
)";

// Needs no vertex buffer, just a draw of three vertices. IDs 0, 1 and 2 give corners (0, 0), (2,
// 0) and (0, 2), which become (-1, -1), (3, -1) and (-1, 3): one triangle that overhangs the
// screen and covers it without a diagonal seam. Since z equals w, the depth is exactly 1, the same
// as a depth buffer cleared to 1, so the depth test has to accept equal values or the sky
// vanishes.
const std::string_view kSkyVertexShader = R"(
out vec2 v_ndc;

void main() {
    vec2 corner = vec2(float((gl_VertexID * 2) - (gl_VertexID / 2) * 4), float((gl_VertexID / 2) * 2));
    v_ndc = corner * 2.0 - 1.0;
    // On the far plane, so that it only shows where no surface was drawn.
    gl_Position = vec4(v_ndc, 1.0, 1.0);
}
)";

// The direction's y is the sine of the angle above the horizon, so at y 0.25 the haze is gone and
// the colour is halfway from horizon to zenith, sqrt(0.25) being 0.5. Azimuth runs from 0 to 1
// round the turn. Column counts and the sine multiples in Towers and Ridge are whole numbers so
// that both ends of the turn meet; a fraction there would leave a step in the skyline. With 150
// columns, azimuth 0.5 falls in column 75, whose hash fixes its height. The small amount added to
// the edge keeps smoothstep's two edges apart, as equal edges are undefined.
const std::string_view kSkyFragmentShader = R"(
in vec2 v_ndc;

// The camera's forward, and its right and up scaled by the half extents of the view at distance 1.
uniform vec3 u_forward;
uniform vec3 u_right;
uniform vec3 u_up;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
// What distant surfaces fade into (the fog's colour, else the horizon's): the sky is that colour at the
// horizon and just below it, where the ground's far edge meets it.
uniform vec3 u_hazeColor;
// Far silhouettes on the horizon: 0 none, 1 a city, 2 mesas, 3 hills; the tallest point's height (as
// the sine of its angle above the horizon) and a seed that picks one skyline of the kind.
uniform int u_skylineKind;
uniform vec3 u_skylineColor;
uniform float u_skylineHeight;
uniform float u_skylineSeed;

layout(location = 0) out vec4 fragColor;

const float kTurn = 6.2831853;

float Hash(float n) { return fract(sin(n * 12.9898 + u_skylineSeed * 78.233) * 43758.5453); }

// One row of towers round the horizon, `columns` to the turn, at an azimuth of `a` turns: most of them
// of hashed heights, some low, now and then a landmark tower, thinning out between districts.
float Towers(float a, float columns, float salt) {
    float column = floor(a * columns);
    float r = Hash(column + salt);
    float district = 0.45 + 0.55 * (0.5 + 0.5 * sin(a * kTurn * 3.0 + u_skylineSeed + salt));
    float h = r < 0.12 ? 0.06 : (0.18 + 0.82 * r * r) * district;
    if (Hash(column + salt + 517.0) > 0.94) h = max(h, 0.8 + 0.2 * Hash(column + salt + 91.0));
    return h;
}

float Ridge(float t) {
    return 0.5 + 0.22 * sin(t * 3.0 + u_skylineSeed) + 0.16 * sin(t * 7.0 + 1.7 * u_skylineSeed) +
           0.12 * sin(t * 17.0 + 0.3);
}

// How far the direction (its height y, its azimuth a in turns) is inside the skyline, 0 to 1, and the
// shade there (0 hazed: the far row of towers, the foot of the hills; 1 the near row, the tops).
vec2 Skyline(float y, float a, float edge) {
    if (u_skylineKind == 1) {
        float far = Towers(a, 330.0, 0.0) * u_skylineHeight;
        float near = Towers(a, 150.0, 37.0) * 0.7 * u_skylineHeight;
        float inNear = 1.0 - smoothstep(near - edge, near + edge, y);
        float inFar = 1.0 - smoothstep(far - edge, far + edge, y);
        return vec2(max(inNear, inFar), inNear);
    }
    float t = a * kTurn;
    float h;
    if (u_skylineKind == 2) {
        // Mesas: flat-topped tables with steep sides, each at its own height, over low foothills.
        float ridge = Ridge(t);
        float table = 0.55 + 0.45 * Hash(floor(t * 2.5 + ridge * 3.0));
        h = max(smoothstep(0.53, 0.56, ridge) * table, 0.12 + 0.1 * sin(t * 11.0 + u_skylineSeed));
    } else {
        h = clamp(Ridge(t), 0.0, 1.0);
    }
    h *= u_skylineHeight;
    float inside = 1.0 - smoothstep(h - edge, h + edge, y);
    return vec2(inside, clamp(y / max(h, 1e-4), 0.0, 1.0));
}

void main() {
    vec3 direction = normalize(u_forward + u_right * v_ndc.x + u_up * v_ndc.y);
    float y = direction.y;
    vec3 color = y >= 0.0 ? mix(u_hazeColor, mix(u_horizon, u_zenith, sqrt(y)), smoothstep(0.0, 0.12, y))
                          : mix(u_hazeColor, u_ground, smoothstep(0.0, 0.35, -y));
    if (u_skylineKind != 0 && y > -0.01) {
        float a = atan(direction.x, direction.z) / kTurn + 0.5;
        vec2 skyline = Skyline(y, a, fwidth(y) + 1e-5);
        // The far row of towers and the foot of the hills sink into the haze.
        vec3 shade = mix(mix(u_skylineColor, u_hazeColor, 0.45), u_skylineColor, skyline.y);
        color = mix(color, shade, skyline.x);
    }
    fragColor = vec4(color, 1.0);
}
)";

// The skinning here repeats the mesh vertex shader's, and the two must change together, or a
// body's shadow stops following its pose. The outline push in a_skin.y is not applied, so a shell
// casts the shadow of the unexpanded body. The matrix here must agree with the mesh shader's
// u_shadowMatrix, which covers the same volume but ends in 0 to 1 instead of -1 to 1: a point at x
// 0 here is looked up at 0.5 there.
const std::string_view kShadowVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 8) in mat4 a_model;

uniform mat4 u_viewProjection;
#ifdef SKINNED
// Per vertex: up to four joints and their weights, and its colour slot. Per instance: x the row of the
// joint palette that poses this person, y how far the surface is pushed out along its normal (an
// outline's shell), z 1 where the slots' colours are the row's, 0 where the instance's colour is.
layout(location = 4) in vec4 a_joints;
layout(location = 5) in vec4 a_weights;
layout(location = 6) in vec4 a_skin;
layout(location = 7) in float a_slot;
// Three texels a joint, the rows of its matrix from the mesh at rest to the world.
uniform highp sampler2D u_joints;

vec4 JointRow(float joint, int row) {
    return texelFetch(u_joints, ivec2(int(joint) * 3 + row, int(a_skin.x)), 0);
}

// The weighted blend of the vertex's joints, row `row` of the matrix.
vec4 SkinRow(int row) {
    return a_weights.x * JointRow(a_joints.x, row) + a_weights.y * JointRow(a_joints.y, row) +
           a_weights.z * JointRow(a_joints.z, row) + a_weights.w * JointRow(a_joints.w, row);
}

// The vertex posed in the world, and its normal.
vec3 Skin(out vec3 normal) {
    vec4 r0 = SkinRow(0);
    vec4 r1 = SkinRow(1);
    vec4 r2 = SkinRow(2);
    normal = vec3(dot(r0.xyz, a_normal), dot(r1.xyz, a_normal), dot(r2.xyz, a_normal));
    vec4 p = vec4(a_position, 1.0);
    return vec3(dot(r0, p), dot(r1, p), dot(r2, p));
}
#endif

void main() {
#ifdef SKINNED
    vec3 normal;
    gl_Position = u_viewProjection * vec4(Skin(normal), 1.0);
#else
    gl_Position = u_viewProjection * (a_model * vec4(a_position, 1.0));
#endif
}
)";

// The body is empty because the GPU writes the triangle's depth by itself. No texture is read and
// nothing is discarded, so a surface with transparent parts casts the shadow of its whole
// triangles.
const std::string_view kShadowFragmentShader = R"(
void main() {}
)";

// Corners arrive already laid out in whatever space u_transform starts from, so one program serves
// both screen pixels and world positions. With a matrix for a 1920 pixel wide screen, x 960 lands
// at 0 in clip space. Colour is per vertex, which lets one batch hold many tints, and it blends
// across a quad whose corners differ.
const std::string_view kSpriteVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;

uniform mat4 u_transform;

out vec2 v_uv;
out vec4 v_color;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_transform * vec4(a_position, 1.0);
}
)";

const std::string_view kSpriteFragmentShader = R"(
in vec2 v_uv;
in vec4 v_color;

uniform sampler2D u_texture;

layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = v_color * texture(u_texture, v_uv);
}
)";

}  // namespace ls
