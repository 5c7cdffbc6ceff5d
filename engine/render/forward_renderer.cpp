/*
 * Draws a frame with OpenGL in forward passes: opaque meshes, the sky behind them, see-through
 * meshes, then billboards. BeginFrame sizes and clears an off-screen target, DrawCamera adds one
 * camera's picture to it, EndScene copies the result to the window and opens the UI batch, and
 * EndFrame closes that batch; the calls must come in this order. Light, item and sprite lists are
 * members that are refilled as scratch storage, and DrawRuns draws whatever drawOrder and the
 * batcher hold at that moment. The quality level sets resolution, lights, shadows and draw
 * distance.
 */
#include "engine/render/forward_renderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/log.h"
#include "engine/math/quaternion.h"
#include "engine/render/instanced_draws.h"
#include "engine/render/shaders.h"

namespace ls {

namespace {

Vec3 Rgb(Color c) { return Vec3(c.r, c.g, c.b); }
Vec4 Rgba(Color c) { return Vec4(c.r, c.g, c.b, c.a); }

/// The six planes of the view volume of `viewProjection` (clip depth -1..1), normals pointing inwards.
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
    // glm stores columns, so a row is gathered across them. A point is inside the left plane when
    // x >= -w, that is when (row 3 + row 0) · p >= 0; the other planes follow the same pattern.
    const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    std::array<Vec4, 6> planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                  row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    // With unit normals the plane equation gives a distance in metres, which SphereOutside
    // compares with a radius.
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
    return planes;
}

// Errs towards drawing: a sphere near a corner can lie outside the volume yet not be wholly behind
// one plane, and then counts as inside.
bool SphereOutside(const std::array<Vec4, 6>& planes, Vec3 center, float radius) {
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), center) + p.w < -radius) return true;
    return false;
}

/// The radius in pixels under which a mesh is not drawn.
constexpr float kSmallestPixels = 0.5f;

/// A sphere round what `item` draws, in the world.
struct Sphere {
    Vec3 center;
    float radius;
};

Sphere BoundingSphere(const DrawItem& item) {
    // The posed bounds are used as they are, without the model matrix that the branch below
    // applies.
    if (item.mesh->skinned())
        return Sphere{item.posedBounds.center(), glm::length(item.posedBounds.extents())};
    const Bounds& b = item.mesh->bounds();
    // The longest axis is used so that the sphere still covers the mesh under uneven scaling:
    // scales 1, 3, 1 turn a radius of 2 into 6.
    const float scale = std::max({glm::length(Vec3(item.model[0])), glm::length(Vec3(item.model[1])),
                                  glm::length(Vec3(item.model[2]))});
    return Sphere{Vec3(item.model * Vec4(b.center(), 1.0f)), glm::length(b.extents()) * scale};
}

// The range is tested first because shifting a 32-bit value by a negative count or by 32 and more
// is undefined.
bool OnMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0; }

/// A white dot that fades to clear at its rim, for particles without a texture.
Image SoftDot(int side) {
    // White even where alpha is 0, so filtering near the rim does not mix in a dark colour.
    Image image = Image::Filled(side, side, Color{1, 1, 1, 0});
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Measures from texel centres, which keeps the dot symmetric: for side 64, x = 0 gives
            // -0.984 and x = 63 gives 0.984.
            const float dx = (x + 0.5f) / side * 2.0f - 1.0f;
            const float dy = (y + 0.5f) / side * 2.0f - 1.0f;
            const float edge = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // Smoothstep, flat at both ends: an edge of 0.25 gives 0.156 and 0.5 gives 0.5.
            image.Set(x, y, Color{1, 1, 1, edge * edge * (3.0f - 2.0f * edge)});
        }
    }
    return image;
}

bool CompileInto(Shader& out, ShaderDialect dialect, std::string_view name, std::string_view vs,
                 std::string_view fs) {
    std::string error;
    out = Shader::Compile(dialect, name, vs, fs, error);
    if (!out.valid()) Log("render: {}", error);
    return out.valid();
}

}  // namespace

// Needs a current GL context, since it compiles programs and makes GL objects. A shader that fails
// to compile is logged and ends in null; the partly built renderer is then destroyed.
std::unique_ptr<ForwardRenderer> ForwardRenderer::Create(ShaderDialect dialect) {
    std::unique_ptr<ForwardRenderer> r(new ForwardRenderer());
    // Program i takes its tap count from i % 4, and those from 4 on are skinned: program 6 is
    // skinned with 4 taps. SetFrameUniforms counts on this layout when it adds 4.
    static constexpr std::array<int, 4> kTaps = {0, 1, 4, 9};
    const std::string skinned = fmt::format("#define SKINNED\n#define SLOT_COLORS {}\n", kSlotColorTexel);
    const std::string skinnedMesh = skinned + std::string(kMeshVertexShader);
    for (size_t i = 0; i < r->meshPrograms.size(); ++i) {
        const bool bent = i >= kTaps.size();
        const std::string fragment =
            fmt::format("#define SHADOW_TAPS {}\n{}", kTaps[i % kTaps.size()], kMeshFragmentShader);
        if (!CompileInto(r->meshPrograms[i].shader, dialect, bent ? "skinned mesh" : "mesh",
                         bent ? std::string_view(skinnedMesh) : kMeshVertexShader, fragment))
            return nullptr;
        const Shader& m = r->meshPrograms[i].shader;
        // Filled by position, so this order must match the fields of MeshUniforms; swapping two
        // would compile and set the wrong uniforms. The same goes for SkyUniforms below.
        r->meshPrograms[i].uniforms =
            MeshUniforms{m.Uniform("u_viewProjection"), m.Uniform("u_uvTransform"),
                         m.Uniform("u_mainTexture"),    m.Uniform("u_lit"),
                         m.Uniform("u_ambient"),        m.Uniform("u_cameraPosition"),
                         m.Uniform("u_lightCount"),     m.Uniform("u_lightPosition"),
                         m.Uniform("u_lightDirection"), m.Uniform("u_lightColor"),
                         m.Uniform("u_lightParams"),    m.Uniform("u_fog"),
                         m.Uniform("u_fogColor"),       m.Uniform("u_farFade"),
                         m.Uniform("u_hazeColor"),      m.Uniform("u_shadowMatrix"),
                         m.Uniform("u_shadowMap"),      m.Uniform("u_shadow"),
                         m.Uniform("u_joints")};
    }
    const std::string skinnedShadow = skinned + std::string(kShadowVertexShader);
    if (!CompileInto(r->shadowShaders[0], dialect, "shadow", kShadowVertexShader, kShadowFragmentShader) ||
        !CompileInto(r->shadowShaders[1], dialect, "skinned shadow", skinnedShadow, kShadowFragmentShader))
        return nullptr;
    for (size_t i = 0; i < r->shadowShaders.size(); ++i) {
        r->shadowViewProjection[i] = r->shadowShaders[i].Uniform("u_viewProjection");
        // glUniform calls act on the program in use. The palette's unit never changes, so it is
        // set once here for the shadow programs.
        r->shadowShaders[i].Use();
        SetUniform(r->shadowShaders[i].Uniform("u_joints"), kJointPaletteUnit);
    }
    if (!CompileInto(r->skyShader, dialect, "sky", kSkyVertexShader, kSkyFragmentShader) ||
        !CompileInto(r->spriteShader, dialect, "sprite", kSpriteVertexShader, kSpriteFragmentShader)) {
        return nullptr;
    }
    r->uiBatch = UiBatch::Create(dialect);
    if (r->uiBatch == nullptr) return nullptr;

    const Shader& s = r->skyShader;
    r->sky =
        SkyUniforms{s.Uniform("u_forward"),       s.Uniform("u_right"),       s.Uniform("u_up"),
                    s.Uniform("u_zenith"),        s.Uniform("u_horizon"),     s.Uniform("u_ground"),
                    s.Uniform("u_hazeColor"),     s.Uniform("u_skylineKind"), s.Uniform("u_skylineColor"),
                    s.Uniform("u_skylineHeight"), s.Uniform("u_skylineSeed")};
    r->spriteTransform = r->spriteShader.Uniform("u_transform");
    r->spriteTexture = r->spriteShader.Uniform("u_texture");
    // The sky is drawn without vertex attributes, but a core profile still needs a vertex array
    // bound for the draw.
    glGenVertexArrays(1, &r->emptyVao);
    r->white = Texture::FromImage(Image::Filled(1, 1, Color{1, 1, 1, 1}), SamplerDesc{false, false});
    r->particleDot = Texture::FromImage(SoftDot(64));
    r->billboardBuffer = SpriteBuffer::Create();
    r->instanceBuffer = InstanceBuffer::Create();
    return r;
}

ForwardRenderer::~ForwardRenderer() {
    if (emptyVao != 0) glDeleteVertexArrays(1, &emptyVao);
}

// Takes effect on the targets at the next BeginFrame, while draw distance, light count and shadow
// taps are read during DrawCamera. Call it between frames so that these agree.
void ForwardRenderer::SetQualityLevel(int level) { quality = std::clamp(level, 0, kQualityLevelCount - 1); }

void ForwardRenderer::EnsureTargets() {
    const QualityLevel& level = GetQualityLevel(quality);
    // A 1920 x 1080 screen at scale 0.75 gives 1440 x 810. A side never falls below 1.
    const int w = std::max(1, static_cast<int>(std::lround(screen[0] * level.resolutionScale)));
    const int h = std::max(1, static_cast<int>(std::lround(screen[1] * level.resolutionScale)));
    const bool wantsSamples = level.msaaSamples > 1;
    const bool sceneFits =
        scene.valid() && scene.width() == w && scene.height() == h && (scene.samples() > 1) == wantsSamples;
    if (!sceneFits) scene = RenderTarget::Create(w, h, level.msaaSamples);
    // GL cannot scale while it resolves a multisampled target, so the samples are first resolved
    // into a plain target of the same size, which EndScene then scales.
    if (scene.samples() > 1) {
        if (!resolved.valid() || resolved.width() != w || resolved.height() != h)
            resolved = RenderTarget::Create(w, h, 0);
    } else if (resolved.valid()) {
        resolved = RenderTarget{};
    }
    if (level.shadowMapSize > 0 && (!shadowMap.valid() || shadowMap.size() != level.shadowMapSize ||
                                    shadowMap.depthBits() != level.shadowDepthBits))
        shadowMap = ShadowMap::Create(level.shadowMapSize, level.shadowDepthBits);
}

void ForwardRenderer::BeginFrame(int width, int height) {
    screen[0] = std::max(width, 1);
    screen[1] = std::max(height, 1);
    frameStats = FrameStats{};
    // DrawCamera recognises an uploaded palette by its address. A new frame may refill the same
    // storage with new poses, so the address is forgotten here.
    uploadedPalette = nullptr;
    EnsureTargets();
    scene.Bind();
    // glClear obeys the scissor box and the depth mask, so both are reset to make it reach the
    // whole target.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// DrawCamera sets the scissor box first, which keeps the clear inside this camera's part of the
// screen. Skybox falls through to Depth.
void ForwardRenderer::Clear(const CameraView& camera) {
    switch (camera.clearFlags) {
        case ClearFlags::Skybox:
            // The sky's colour goes in after the opaque surfaces, only where they left the far depth.
        case ClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearFlags::SolidColor:
            glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearFlags::Nothing:
            break;
    }
}

void ForwardRenderer::DrawSky(const CameraView& camera, const Environment& environment, float aspect) {
    // Half the view's height one metre ahead: at 60 degrees tan(30) = 0.577. Scaled by it, and by
    // the aspect for the width, the right and up vectors reach from the centre of the view to its
    // edges.
    const float halfHeight = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    // Lets the sky pass where the depth still has its cleared far value, which GL_LESS would
    // refuse.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    skyShader.Use();
    SetUniform(sky.forward, Forward(camera.rotation));
    SetUniform(sky.right, Right(camera.rotation) * (halfHeight * aspect));
    SetUniform(sky.up, Up(camera.rotation) * halfHeight);
    SetUniform(sky.zenith, Rgb(environment.skyZenith));
    SetUniform(sky.horizon, Rgb(environment.skyHorizon));
    SetUniform(sky.ground, Rgb(environment.skyGround));
    // The same choice SetFrameUniforms makes for surfaces under a sky, so distant ground and the
    // sky behind it fade to one colour.
    SetUniform(sky.hazeColor, Rgb(environment.fog.enabled ? environment.fog.color : environment.skyHorizon));
    SetUniform(sky.skylineKind, static_cast<int>(environment.skyline.kind));
    SetUniform(sky.skylineColor, Rgb(environment.skyline.color));
    SetUniform(sky.skylineHeight, environment.skyline.height);
    SetUniform(sky.skylineSeed, environment.skyline.seed);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++frameStats.drawCalls;
    // The see-through pass comes next and relies on this state being put back.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void ForwardRenderer::OrderLights(const CameraView& camera, const RenderList& list) {
    // Directional lights first, then the nearest point and spot lights, as many as the level affords.
    lightOrder.clear();
    // Keeps pointers into list.lights, so the list must not change until the camera is drawn.
    for (const LightData& light : list.lights)
        if (light.intensity > 0.0f) lightOrder.push_back(&light);
    // Distances are never negative, so -1 puts directional lights in front. The sort is stable:
    // the first directional light listed ends up first and is the one DrawShadowMap tries as the
    // sun.
    const auto rank = [&](const LightData* l) {
        return l->type == LightType::Directional ? -1.0f : glm::length(l->position - camera.position);
    };
    std::stable_sort(lightOrder.begin(), lightOrder.end(),
                     [&](const LightData* a, const LightData* b) { return rank(a) < rank(b); });
    const auto directional = std::count_if(lightOrder.begin(), lightOrder.end(), [](const LightData* l) {
        return l->type == LightType::Directional;
    });
    // Directional lights do not use up the level's allowance: one of them and an allowance of 4
    // keep 5 lights, unless kMaxLights is lower.
    const size_t keep = std::min(static_cast<size_t>(kMaxLights),
                                 static_cast<size_t>(directional) +
                                     static_cast<size_t>(std::max(GetQualityLevel(quality).maxLights, 0)));
    if (lightOrder.size() > keep) lightOrder.resize(keep);
}

// Fills the sun's shadow map and returns whether there is one to read; on false SetFrameUniforms
// picks the programs without shadow taps. OrderLights must have run for this camera.
bool ForwardRenderer::DrawShadowMap(const CameraView& camera, const RenderList& list, float aspect,
                                    float drawDistance) {
    const QualityLevel& level = GetQualityLevel(quality);
    if (level.shadowMapSize <= 0 || !shadowMap.valid() || lightOrder.empty()) return false;
    const LightData& sun = *lightOrder.front();
    // Directional lights come first, so any other type at the front means there is none. A second
    // directional light is not considered when the first casts no shadows.
    if (sun.type != LightType::Directional || !sun.shadows) return false;

    // Kept in a member because SetFrameUniforms needs the same matrix, reach and texel size to
    // look the shadows up.
    sunShadow =
        FitSunShadow(camera, aspect, level.shadowDistance, drawDistance, sun.direction, shadowMap.size());
    // Casters are tested against the sun's volume, not the camera's, since something out of sight
    // can still throw its shadow into view.
    const std::array<Vec4, 6> planes = FrustumPlanes(sunShadow.viewProjection);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Only the faces turned to the sun (the map's view keeps the camera's winding): half the texels of
    // drawing both, and a quad or plane throws its shadow from its front. The slope-scaled offset and the
    // receiver's normal offset keep surfaces from shadowing themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    for (size_t i = 0; i < shadowShaders.size(); ++i) {
        shadowShaders[i].Use();
        // Uniforms belong to a program, and DrawRuns may switch between the two, so both need the
        // matrix.
        SetUniform(shadowViewProjection[i], sunShadow.viewProjection);
    }
    drawOrder.clear();
    movingCasters.clear();
    for (const DrawItem& item : list.items) {
        if (!item.castShadows || item.material.color.a < 1.0f || item.mesh == nullptr ||
            !item.mesh->valid() || !OnMask(camera.cullingMask, item.layer))
            continue;
        const auto [center, radius] = BoundingSphere(item);
        // A caster narrower than half a texel of the map throws no shadow worth drawing.
        if (SphereOutside(planes, center, radius) || radius < sunShadow.texelSize * 0.25f) continue;
        (item.still ? drawOrder : movingCasters).push_back(&item);
    }
    // Counts still casters even when their stored map is reused; shadowDrawCalls below counts the
    // draws really made.
    frameStats.shadowCasters += static_cast<int>(drawOrder.size() + movingCasters.size());
    const int callsBefore = frameStats.drawCalls;
    // The still casters' map is drawn again only when they or the map's place changed; the moving ones
    // go over a copy of it.
    if (shadowCache.Stale(StillSignature(sunShadow.viewProjection, drawOrder), shadowMap)) {
        shadowCache.BeginDraw();
        batcher.Group(drawOrder, batching, true);
        DrawRuns(false);
    }
    // Must come before the moving casters are drawn, because it replaces what the map held.
    shadowCache.CopyInto(shadowMap);
    // DrawRuns reads drawOrder, so the moving casters are swapped into it; both vectors keep their
    // storage.
    std::swap(drawOrder, movingCasters);
    batcher.Group(drawOrder, batching, true);
    DrawRuns(false);
    frameStats.shadowDrawCalls += frameStats.drawCalls - callsBefore;
    // Left on, it would push the scene's own depths back as well.
    glDisable(GL_POLYGON_OFFSET_FILL);
    return true;
}

void ForwardRenderer::SetFrameUniforms(const CameraView& camera, const RenderList& list,
                                       const Mat4& viewProjection, float drawDistance, bool shadowed) {
    const int taps = GetQualityLevel(quality).shadowTaps;
    // Picks the largest built tap count not above the level's, with 1 as the least: 5 taps use the
    // 4-tap program at index 2. Index 0 has no shadow taps.
    const size_t program = !shadowed ? 0 : taps >= 9 ? 3 : taps >= 4 ? 2 : 1;
    viewPrograms = {&meshPrograms[program], &meshPrograms[program + 4]};

    const int count = static_cast<int>(lightOrder.size());
    std::array<Vec4, kMaxLights> positions{};
    std::array<Vec3, kMaxLights> directions{};
    std::array<Vec3, kMaxLights> colors{};
    std::array<Vec4, kMaxLights> params{};
    for (int i = 0; i < count; ++i) {
        const LightData& l = *lightOrder[i];
        positions[i] = Vec4(l.position, static_cast<float>(l.type));
        const float length = glm::length(l.direction);
        // A zero direction would divide by zero and spread NaN, so it falls back to forward.
        directions[i] = length > 0 ? l.direction / length : kVec3Forward;
        colors[i] = Rgb(l.color) * l.intensity;
        const float halfAngle = glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
        // Cosines of the cone's edge and of 80% of it: a spot angle of 60 gives cos 30 = 0.866 and
        // cos 24 = 0.914. The range is kept above zero.
        params[i] = Vec4(std::max(l.range, 1e-3f), std::cos(halfAngle), std::cos(halfAngle * 0.8f), 0.0f);
    }
    const FogSettings& fog = list.environment.fog;
    // Zero means no fog, so the modes are shifted up by one to keep the first apart from it.
    const float mode = !fog.enabled ? 0.0f : static_cast<float>(static_cast<int>(fog.mode) + 1);
    // Surfaces melt into what lies behind them before the draw distance cuts them off.
    const Color haze = fog.enabled                                   ? fog.color
                       : camera.clearFlags == ClearFlags::SolidColor ? camera.backgroundColor
                                                                     : list.environment.skyHorizon;
    // Clip space to texture space: x, y and depth from -1..1 to 0..1.
    const Mat4 toTexture = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));

    // The skinned program is left in use last; DrawRuns switches when a run needs the other.
    for (const MeshProgram* p : {viewPrograms[0], viewPrograms[1]}) {
        const MeshUniforms& u = p->uniforms;
        p->shader.Use();
        SetUniform(u.viewProjection, viewProjection);
        SetUniform(u.cameraPosition, camera.position);
        SetUniform(u.ambient, Rgb(list.environment.ambientLight));
        SetUniform(u.mainTexture, 0);
        SetUniform(u.joints, kJointPaletteUnit);
        SetUniform(u.lightCount, count);
        // All kMaxLights entries are sent; those past `count` are zeros from the initialisers
        // above.
        glUniform4fv(u.lightPosition, kMaxLights, glm::value_ptr(positions[0]));
        glUniform3fv(u.lightDirection, kMaxLights, glm::value_ptr(directions[0]));
        glUniform3fv(u.lightColor, kMaxLights, glm::value_ptr(colors[0]));
        glUniform4fv(u.lightParams, kMaxLights, glm::value_ptr(params[0]));
        SetUniform(u.fog, Vec4(mode, fog.density, fog.startDistance, fog.endDistance));
        SetUniform(u.fogColor, Rgb(fog.color));
        // Fades between 70% and 97% of the draw distance, from 140 to 194 metres when that is 200.
        SetUniform(u.farFade, Vec2(drawDistance * 0.7f, drawDistance * 0.97f));
        SetUniform(u.hazeColor, Rgb(haze));
        if (!shadowed) continue;
        SetUniform(u.shadowMatrix, toTexture * sunShadow.viewProjection);
        SetUniform(u.shadowMap, 1);
        // The last value is the width of one map texel in texture coordinates, 1/2048 for a map of
        // 2048.
        SetUniform(u.shadow,
                   Vec3(sunShadow.texelSize, sunShadow.reach, 1.0f / static_cast<float>(shadowMap.size())));
    }
    // Unit 1 as given to u_shadowMap above; unit 0 is rebound to a surface texture for each run.
    if (shadowed) shadowMap.Bind(1);
}

// The batcher must have grouped the present drawOrder, untouched since. Instances are uploaded in
// that order, so run.first indexes both the list and the instance buffer. With `shaded` false the
// shadow programs are used and materials are ignored.
void ForwardRenderer::DrawRuns(bool shaded) {
    instances.clear();
    for (const DrawItem* item : drawOrder) instances.push_back(InstanceOf(*item));
    instanceBuffer.Upload(instances);
    // Matches neither variant, so the first run selects its program whatever was in use before.
    int inUse = -1;
    for (const DrawRun& run : batcher.runs()) {
        // The first item stands for its whole run: mesh, texture and material settings are taken
        // from it.
        const DrawItem& item = *drawOrder[run.first];
        const int variant = item.mesh->skinned() ? 1 : 0;
        if (variant != inUse) {
            (shaded ? viewPrograms[static_cast<size_t>(variant)]->shader
                    : shadowShaders[static_cast<size_t>(variant)])
                .Use();
            inUse = variant;
        }
        if (shaded) {
            const MeshUniforms& look = viewPrograms[static_cast<size_t>(variant)]->uniforms;
            const DrawMaterial& m = item.material;
            SetUniform(look.lit, m.lit ? 1 : 0);
            SetUniform(look.uvTransform, Vec4(m.textureScale, m.textureOffset));
            const Texture& texture =
                m.mainTexture != nullptr && m.mainTexture->valid() ? *m.mainTexture : white;
            texture.Bind(0);
        }
        instanceBuffer.Draw(*item.mesh, run.first, run.count);
        ++frameStats.drawCalls;
        frameStats.triangles += item.mesh->triangleCount() * run.count;
    }
}

void ForwardRenderer::DrawCamera(const CameraView& camera, const RenderList& list) {
    const float sw = static_cast<float>(scene.width());
    const float sh = static_cast<float>(scene.height());
    const float x0 = std::clamp(camera.viewport.x, 0.0f, 1.0f) * sw;
    const float y0 = std::clamp(camera.viewport.y, 0.0f, 1.0f) * sh;
    const float x1 = std::clamp(camera.viewport.xMax(), 0.0f, 1.0f) * sw;
    const float y1 = std::clamp(camera.viewport.yMax(), 0.0f, 1.0f) * sh;
    const auto vx = static_cast<GLint>(std::lround(x0));
    const auto vy = static_cast<GLint>(std::lround(y0));
    // Sizes come from rounded edges, so neighbouring cameras meet without a gap: on a target 101
    // wide, the halves are 0..51 and 51..101.
    const auto vw = static_cast<GLsizei>(std::lround(x1) - vx);
    const auto vh = static_cast<GLsizei>(std::lround(y1) - vy);
    // Also keeps the aspect below from dividing by zero.
    if (vw <= 0 || vh <= 0) return;

    const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
    const float drawDistance = std::min(camera.farClipPlane, GetQualityLevel(quality).drawDistance);
    // Must precede the shadow map and the frame uniforms, which both read lightOrder.
    OrderLights(camera, list);
    const auto shadowStart = std::chrono::steady_clock::now();
    // Cameras sharing one render list upload its palette once. This comes before the shadow pass
    // because skinned casters need the joints too.
    if (!list.jointPalette.empty() && uploadedPalette != list.jointPalette.data()) {
        jointPalette.Upload(list.jointPalette);
        uploadedPalette = list.jointPalette.data();
    }
    jointPalette.Bind(kJointPaletteUnit);
    const bool shadowed = DrawShadowMap(camera, list, aspect, drawDistance);
    // Waits for the GPU so that the times cover its work; without the fences they measure little
    // more than the issuing of commands.
    if (stageFences) glFinish();
    const auto sceneStart = std::chrono::steady_clock::now();
    frameStats.shadowMs += std::chrono::duration<float, std::milli>(sceneStart - shadowStart).count();

    scene.Bind();
    glViewport(vx, vy, vw, vh);
    // The viewport does not limit glClear, so the scissor box is needed to keep Clear off other
    // cameras' pictures.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    Clear(camera);

    const Mat4 viewProjection = ProjectionMatrix(camera, aspect, drawDistance) * ViewMatrix(camera);
    const std::array<Vec4, 6> planes = FrustumPlanes(viewProjection);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind their front faces clockwise (see mesh.h), and the projection keeps that on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    SetFrameUniforms(camera, list, viewProjection, drawDistance, shadowed);

    opaque.clear();
    transparent.clear();
    // Pixels a metre spans at a metre's distance: what is far and small enough to cover under a pixel
    // (a face, a hand, a button at the end of the street) is left out.
    const float pixelsPerMetre = static_cast<float>(vh) * 0.5f /
                                 std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    for (const DrawItem& item : list.items) {
        if (item.mesh == nullptr || !item.mesh->valid()) continue;
        const auto [center, radius] = BoundingSphere(item);
        const float distance = glm::length(center - camera.position);
        // Multiplied out, so a distance of zero needs no division. At 1080 pixels and 60 degrees a
        // metre spans about 935 pixels at one metre, so a sphere of radius 0.05 m is dropped
        // beyond roughly 93.5 metres.
        if (!OnMask(camera.cullingMask, item.layer) || SphereOutside(planes, center, radius) ||
            radius * pixelsPerMetre < kSmallestPixels * distance) {
            ++frameStats.culled;
            continue;
        }
        // Opaque items use the far side: a crate of radius 1 at 10 metres gets 11, while ground of
        // radius 50 at 5 metres gets 55 and is drawn after it. See-through ones use the centre.
        if (item.material.color.a < 1.0f)
            transparent.push_back(Sorted{&item, distance});
        else
            opaque.push_back(Sorted{&item, distance + radius});
    }

    // Near to far by the far side of each bounding sphere, so that hidden fragments fail the depth test
    // before they are shaded: the ground and other wide surfaces, which everything else stands on or in
    // front of, come after the things on them.
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const Sorted& a, const Sorted& b) { return a.distance < b.distance; });
    drawOrder.clear();
    for (const Sorted& s : opaque) drawOrder.push_back(s.item);
    batcher.Group(drawOrder, batching, false);
    DrawRuns(true);
    // After the opaque items, so covered sky is not shaded, and before the see-through ones, which
    // must blend over it.
    if (camera.clearFlags == ClearFlags::Skybox) DrawSky(camera, list.environment, aspect);

    if (!transparent.empty()) {
        std::stable_sort(transparent.begin(), transparent.end(),
                         [](const Sorted& a, const Sorted& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: a surface of alpha 0.5
        // over 1 leaves 0.5 + 1 * 0.5 = 1.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Depth is still tested but not written, so a see-through surface does not block the ones
        // drawn after it.
        glDepthMask(GL_FALSE);
        drawOrder.clear();
        for (const Sorted& t : transparent) drawOrder.push_back(t.item);
        // Batching is off here because blending depends on the far-to-near order just made.
        batcher.Group(drawOrder, false, false);
        DrawRuns(true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    DrawBillboards(camera, list, viewProjection);
    // Blits and later clears obey the scissor box too, so it must not stay on.
    glDisable(GL_SCISSOR_TEST);
    if (stageFences) glFinish();
    frameStats.sceneMs +=
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - sceneStart).count();
}

// Builds the quads of all visible groups into one vertex and index list, uploads it once, then
// draws each group's index range with its own texture and blending. Groups keep the list's order;
// sorting happens only within a group.
void ForwardRenderer::DrawBillboards(const CameraView& camera, const RenderList& list,
                                     const Mat4& viewProjection) {
    billboardRanges.clear();
    spriteVertices.clear();
    spriteIndices.clear();
    const Vec3 right = Right(camera.rotation);
    const Vec3 up = Up(camera.rotation);
    const Vec3 forward = Forward(camera.rotation);

    for (const BillboardGroup& group : list.billboards) {
        if (!OnMask(camera.cullingMask, group.layer) || group.billboards.empty()) continue;
        billboardScratch.assign(group.billboards.begin(), group.billboards.end());
        // Additive billboards are left unsorted, since a sum does not depend on the order of its
        // terms.
        if (group.blend == BlendMode::Alpha) {
            std::sort(billboardScratch.begin(), billboardScratch.end(),
                      [&](const Billboard& a, const Billboard& b) {
                          return glm::dot(a.position - camera.position, forward) >
                                 glm::dot(b.position - camera.position, forward);
                      });
        }
        const size_t first = spriteIndices.size();
        for (const Billboard& b : billboardScratch) {
            const float a = glm::radians(b.rotation);
            const float c = std::cos(a) * b.size * 0.5f;
            const float s = std::sin(a) * b.size * 0.5f;
            // Clockwise in the view plane: the quad's right edge leans down as the angle grows.
            const Vec3 axisX = right * c - up * s;
            const Vec3 axisY = right * s + up * c;
            const Vec4 color = Rgba(b.color);
            // Indices count from the start of the shared list: the second quad has base 4 and uses
            // 4, 5, 6 and 4, 6, 7.
            const auto base = static_cast<uint32_t>(spriteVertices.size());
            // Corners go top left, top right, bottom right, bottom left, with v = 0 along the top
            // edge.
            spriteVertices.push_back({b.position - axisX + axisY, Vec2(0, 0), color});
            spriteVertices.push_back({b.position + axisX + axisY, Vec2(1, 0), color});
            spriteVertices.push_back({b.position + axisX - axisY, Vec2(1, 1), color});
            spriteVertices.push_back({b.position - axisX - axisY, Vec2(0, 1), color});
            spriteIndices.insert(spriteIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        billboardRanges.push_back({&group, first, spriteIndices.size() - first});
    }
    if (billboardRanges.empty()) return;

    billboardBuffer.Upload(spriteVertices, spriteIndices);
    spriteShader.Use();
    SetUniform(spriteTransform, viewProjection);
    SetUniform(spriteTexture, 0);
    // Not turned back on here; the shadow and opaque passes enable culling for themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const BillboardRange& range : billboardRanges) {
        // Additive light adds to the colour and leaves the target's alpha alone.
        if (range.group->blend == BlendMode::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const Texture* texture = range.group->texture;
        (texture != nullptr && texture->valid() ? *texture : particleDot).Bind(0);
        billboardBuffer.Draw(range.firstIndex, range.indexCount);
        ++frameStats.drawCalls;
        frameStats.triangles += range.indexCount / 3;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ForwardRenderer::EndScene() {
    const bool scaled = scene.width() != screen[0] || scene.height() != screen[1];
    if (scene.samples() > 1) {
        scene.BlitTo(resolved.id(), resolved.width(), resolved.height(), false);
        resolved.BlitTo(0, screen[0], screen[1], scaled);
    } else {
        scene.BlitTo(0, screen[0], screen[1], scaled);
    }
    // The UI is drawn straight to the window at its full size, so a lower resolution scale does
    // not blur it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen[0], screen[1]);
    uiBatch->Begin(screen[0], screen[1]);
}

// Closes the batch that EndScene opened. The frame's draw call count is complete only after this.
void ForwardRenderer::EndFrame() {
    uiBatch->End();
    frameStats.drawCalls += uiBatch->drawCalls();
}

// Reads the window's framebuffer, not the off-screen target, so the scene is in the picture only
// once EndScene has run.
Image ForwardRenderer::ReadScreen() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    Image image = ReadPixels(screen[0], screen[1]);
    // The window's alpha channel says nothing about the picture; screenshots are opaque.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

}  // namespace ls
