#pragma once
// The frame on the GPU: every camera's view of the scene is drawn (forward shading, up to kMaxLights
// lights, the sun's shadow map, fog and the haze that hides the draw distance) into an offscreen picture
// at the quality level's resolution and anti-aliasing; that picture is put on the screen and the UI is
// drawn over it at full resolution.
//
// A frame, in order:
//   BeginFrame(screen size)  -> DrawCamera(...) for each camera, in depth order
//   -> EndScene()            -> ui() calls
//   -> EndFrame()            -> optionally ReadScreen() -> Window::Present()

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/camera_view.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/image.h"
#include "engine/render/instanced_draws.h"
#include "engine/render/joint_palette.h"
#include "engine/render/lighting.h"
#include "engine/render/particles.h"
#include "engine/render/quality.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "engine/render/shadow_cache.h"
#include "engine/render/shadow_map.h"
#include "engine/render/texture.h"
#include "engine/render/ui_batch.h"

namespace ls {

/// How a surface is drawn: the authored Material with its texture found on the GPU.
struct DrawMaterial {
    /// Multiplies the texture; alpha below 1 draws the surface blended, after the opaque ones.
    Color color;
    /// Null: plain colour.
    const Texture* mainTexture = nullptr;
    /// Lit by the scene's lights and ambient colour; unlit surfaces show their colour as it is.
    bool lit = true;
    /// Texture coordinates are uv * textureScale + textureOffset.
    Vec2 textureScale = Vec2(1.0f, 1.0f);
    Vec2 textureOffset = Vec2(0.0f, 0.0f);
};

/// One mesh to draw.
struct DrawItem {
    /// Skipped when null or invalid.
    const GpuMesh* mesh = nullptr;
    /// How it looks.
    DrawMaterial material;
    /// Mesh space to world space.
    Mat4 model = Mat4(1.0f);
    /// 0..31, tested against each camera's culling mask.
    int layer = 0;
    /// Drawn into the sun's shadow map (when its material is opaque).
    bool castShadows = true;
    /// Where it was last frame, with the same mesh: its shadow is kept with the still casters'.
    bool still = false;
    /// A skinned mesh (GpuMesh::skinned) is posed by this row of RenderList::jointPalette, in the world:
    /// `model` is not used, and `posedBounds` is its box in the world instead of the mesh's.
    int jointRow = 0;
    Bounds posedBounds;
    /// A skinned mesh's surface pushed out along its normals by this many metres: an outline's shell,
    /// drawn in its material's colour. Otherwise a skinned mesh takes the slot colours of its row.
    float outlineWidth = 0.0f;
};

/// The billboards of one particle effect.
struct BillboardGroup {
    /// World-space squares, in any order (alpha-blended ones are sorted).
    std::span<const Billboard> billboards;
    /// Null: a soft round dot.
    const Texture* texture = nullptr;
    /// How they meet the picture behind them.
    BlendMode blend = BlendMode::Alpha;
    /// 0..31, tested against each camera's culling mask.
    int layer = 0;
};

/// Everything one camera may draw. The spans must stay valid during the DrawCamera call only.
struct RenderList {
    /// Meshes, in any order: solid ones are drawn near to far, see-through ones far to near.
    std::span<const DrawItem> items;
    /// The nearest kMaxLights (directional ones first; fewer at low quality) light each view. The first
    /// directional one throws shadows when it asks for them and the quality level draws them.
    std::span<const LightData> lights;
    /// Particle effects, drawn after the meshes.
    std::span<const BillboardGroup> billboards;
    /// The poses of the skinned meshes: kJointPaletteWidth texels a row (see joint_palette.h).
    std::span<const Vec4> jointPalette;
    /// Ambient light, sky and fog.
    Environment environment;
};

/// Counts of the last frame's work.
struct FrameStats {
    /// GL draw calls, UI and the shadow map included.
    int drawCalls = 0;
    /// Of those, the calls that drew the sun's shadow map.
    int shadowDrawCalls = 0;
    /// Triangles sent to the GPU, the shadow map's included, UI excluded.
    size_t triangles = 0;
    /// Items skipped by culling mask, view frustum or draw distance.
    int culled = 0;
    /// Items drawn into the sun's shadow map.
    int shadowCasters = 0;
    /// Milliseconds of the frame spent on the shadow map, on the rest of the cameras' views, and on the
    /// UI with the present. With stage fences (ForwardRenderer::SetStageFences) each includes its GPU
    /// work; without, what the CPU spent handing it over.
    float shadowMs = 0.0f;
    float sceneMs = 0.0f;
    float uiMs = 0.0f;
};

/// The forward renderer. Needs the GL context current from Create to destruction.
class ForwardRenderer {
  public:
    /// Compiles the shaders. On failure logs the compiler's message and returns null.
    static std::unique_ptr<ForwardRenderer> Create(ShaderDialect dialect);
    ForwardRenderer(const ForwardRenderer&) = delete;
    ForwardRenderer& operator=(const ForwardRenderer&) = delete;
    ~ForwardRenderer();

    /// Selects quality level 0..5 (clamped) from the next frame on.
    void SetQualityLevel(int level);
    /// The level in use, 0..5.
    int qualityLevel() const { return quality; }
    /// Draws the meshes that share a mesh and a look in one call each (on unless switched off; off, every
    /// mesh is a call of its own, in the same order otherwise).
    void SetBatching(bool on) { batching = on; }
    /// Waits for the GPU at the end of the shadow map, of each view and of the UI, so that the frame's
    /// split (FrameStats) says where the GPU's time went. Off unless asked for (a diagnostic).
    void SetStageFences(bool on) { stageFences = on; }
    bool stageFencesOn() const { return stageFences; }
    /// Adds the UI's and the present's milliseconds to this frame's figures (the caller times them).
    void AddUiTime(float ms) { frameStats.uiMs += ms; }

    /// Starts a frame for a window framebuffer of `width` x `height` pixels. The scene picture starts
    /// black, so a frame in which no camera draws shows black.
    void BeginFrame(int width, int height);
    /// Draws what `camera` sees of `list` into the scene picture.
    void DrawCamera(const CameraView& camera, const RenderList& list);
    /// Puts the scene picture on the window's framebuffer and starts the UI batch over it.
    void EndScene();
    /// The batch for the UI, between EndScene and EndFrame.
    UiBatch& ui() { return *uiBatch; }
    /// Draws the UI. The frame is then ready to read or present.
    void EndFrame();
    /// The window's framebuffer as it is now (call after EndFrame, before presenting), top row first.
    Image ReadScreen() const;

    /// What the last frame cost.
    const FrameStats& stats() const { return frameStats; }
    /// Pixel size of the scene picture this frame (the screen times the resolution scale).
    int sceneWidth() const { return scene.width(); }
    int sceneHeight() const { return scene.height(); }
    /// Samples a pixel of the scene picture (0: no multisampling).
    int sceneSamples() const { return scene.samples(); }
    /// Side in texels of the sun's shadow map in use (0: the quality level draws no shadows).
    int shadowMapSize() const { return GetQualityLevel(quality).shadowMapSize > 0 ? shadowMap.size() : 0; }

  private:
    struct MeshUniforms {
        GLint viewProjection, uvTransform, mainTexture, lit, ambient, cameraPosition, lightCount,
            lightPosition, lightDirection, lightColor, lightParams, fog, fogColor, farFade, hazeColor,
            shadowMatrix, shadowMap, shadow, joints;
    };
    /// The mesh shader built for one number of shadow taps (0: no shadows).
    struct MeshProgram {
        Shader shader;
        MeshUniforms uniforms{};
    };
    struct SkyUniforms {
        GLint forward, right, up, zenith, horizon, ground, hazeColor, skylineKind, skylineColor,
            skylineHeight, skylineSeed;
    };
    struct Sorted {
        const DrawItem* item;
        float distance;
    };
    struct BillboardRange {
        const BillboardGroup* group;
        size_t firstIndex;
        size_t indexCount;
    };

    ForwardRenderer() = default;
    void EnsureTargets();
    void Clear(const CameraView& camera);
    void DrawSky(const CameraView& camera, const Environment& environment, float aspect);
    void OrderLights(const CameraView& camera, const RenderList& list);
    /// Draws the sun's shadow map for `camera` when the level and the first light ask for it; false when
    /// there are no shadows this view.
    bool DrawShadowMap(const CameraView& camera, const RenderList& list, float aspect, float drawDistance);
    void SetFrameUniforms(const CameraView& camera, const RenderList& list, const Mat4& viewProjection,
                          float drawDistance, bool shadowed);
    /// Draws the runs of `batcher` over `drawOrder` with the view's mesh programs, each run's look set, or
    /// (not `shaded`) with the shadow map's, shapes only. Rigid and skinned runs switch programs.
    void DrawRuns(bool shaded);
    void DrawBillboards(const CameraView& camera, const RenderList& list, const Mat4& viewProjection);

    /// For 0, 1, 4 and 9 shadow taps, rigid then skinned (index taps + 4 x skinned); `viewPrograms` is the
    /// pair the view uses.
    std::array<MeshProgram, 8> meshPrograms;
    std::array<const MeshProgram*, 2> viewPrograms = {nullptr, nullptr};
    Shader skyShader;
    Shader spriteShader;
    /// Rigid and skinned.
    std::array<Shader, 2> shadowShaders;
    std::array<GLint, 2> shadowViewProjection = {-1, -1};
    SkyUniforms sky{};
    GLint spriteTransform = -1;
    GLint spriteTexture = -1;
    GLuint emptyVao = 0;
    Texture white;
    Texture particleDot;
    SpriteBuffer billboardBuffer;
    InstanceBuffer instanceBuffer;
    JointPalette jointPalette;
    /// The palette's texels uploaded this frame (RenderList::jointPalette's), to upload them once.
    const Vec4* uploadedPalette = nullptr;
    DrawBatcher batcher;
    bool batching = true;
    bool stageFences = false;
    std::unique_ptr<UiBatch> uiBatch;

    RenderTarget scene;
    RenderTarget resolved;
    ShadowMap shadowMap;
    ShadowCache shadowCache;
    SunShadow sunShadow;
    int quality = 0;
    int screen[2] = {0, 0};
    FrameStats frameStats;

    std::vector<Sorted> opaque;
    std::vector<Sorted> transparent;
    std::vector<const LightData*> lightOrder;
    std::vector<const DrawItem*> drawOrder;
    std::vector<const DrawItem*> movingCasters;
    std::vector<Instance> instances;
    std::vector<Billboard> billboardScratch;
    std::vector<BillboardRange> billboardRanges;
    std::vector<SpriteVertex> spriteVertices;
    std::vector<uint32_t> spriteIndices;
};

}  // namespace ls
