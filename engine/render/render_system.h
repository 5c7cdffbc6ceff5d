#pragma once
// The renderer's per-application service: it keeps the lists of cameras, lights, renderers, particle
// systems and environments of the scene, and each frame draws every enabled camera in depth order, then
// whatever draws over the scene (UI canvases, the GUI), then shows the frame. Without a window (headless)
// it keeps the lists and draws nothing.
//
//   RenderSystem& render = Application::Current().GetSubsystem<RenderSystem>();
//   render.Attach(window.get());   // windowed runs; detach (Attach(nullptr)) before closing the window

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/subsystem.h"
#include "engine/core/text_hash.h"
#include "engine/render/font.h"
#include "engine/render/forward_renderer.h"
#include "engine/render/material.h"
#include "engine/render/ui_painter.h"
#include "engine/render/worn_draws.h"

namespace ls {

class Camera;
class Light;
class Platform;
class ParticleSystem;
class Renderer;
class RenderEnvironment;
class UiSystem;
class Window;

class RenderSystem final : public Subsystem {
  public:
    SubsystemOrder order() const override { return SubsystemOrder::Render; }
    RenderSystem();
    ~RenderSystem() override;

    /// Draws into `window` from now on (null: draw nothing, as headless runs do). Compiles the shaders
    /// for the window's context; on failure logs why, draws nothing and returns false. Every GPU object
    /// is released when the window is detached or replaced, so detach before destroying the window.
    bool Attach(Window* window);
    /// The window drawn into, or null.
    Window* window() const { return target; }
    /// True while frames are drawn.
    bool drawing() const { return renderer != nullptr; }

    /// Where texture names are looked up ("textures/crosshair" is DIR/textures/crosshair.png or .jpg).
    /// "content" in the working folder until set.
    void SetContentDir(std::filesystem::path dir);
    /// Where texture names are looked up.
    const std::filesystem::path& contentDir() const { return contentFolder; }

    /// The UI's font (DejaVu Sans) or its bold face, loaded on first use; headless runs measure text
    /// with it too. Null, with one log line, when the font file is missing.
    Font* uiFont(bool bold = false);
    /// The named picture on the GPU, loaded on first use; null while nothing draws, or when there is no
    /// such picture (logged once per name).
    const Texture* FindTexture(std::string_view name);
    /// Size in pixels of the named picture, read from its file (also headless); (0, 0) when missing.
    Vec2 TextureSize(std::string_view name);

    /// Saves the next frame shown as a PNG at `path` (a failure is logged).
    void RequestScreenshot(std::string path);
    /// Raised every drawn frame after the UI's canvases and GUI are drawn, with the batch to draw more on
    /// (screen pixels from the top left). Subscribers draw in subscription order.
    Event<UiBatch&> drawOverlay;
    /// The last whole frame's counts (zero while nothing draws).
    FrameStats stats() const;
    /// Draws meshes that share a mesh and a look in one call each (on unless switched off).
    void SetBatching(bool on) { batching = on; }
    /// Waits for the GPU at the end of each stage of the frame, so that stats() splits the frame's time
    /// truly (for the frame-time overlay and benchmarks; off unless asked for).
    void SetStageFences(bool on) { stageFences = on; }

    /// Every enabled camera on an active object, in creation order.
    const std::vector<Camera*>& cameras() const { return cameraList; }
    /// Cameras in draw order: by depth, ties in creation order.
    std::vector<Camera*> camerasInDrawOrder() const;
    /// The environment in force: the first active RenderEnvironment's, or the defaults.
    Environment environment() const;

    // Called by the components as they are enabled and disabled.
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void Add(RenderEnvironment& environment);
    void Remove(RenderEnvironment& environment);

    /// Tells the platform and the UI the window's size, and lends the UI the pictures' sizes.
    void OnInput() override;
    /// Draws the cameras.
    void OnRender() override;
    /// Draws the UI (the canvases, then the GUI) and the overlays, takes a requested screenshot and shows
    /// the frame.
    void OnPresent() override;

  private:
    struct MeshEntry {
        std::weak_ptr<const MeshData> source;
        GpuMesh mesh;
    };
    struct SkinEntry {
        GpuMesh mesh;
        std::vector<Vertex> vertices;
        long lastFrame = 0;
    };
    struct TextureEntry {
        Texture texture;
        Vec2 size = Vec2(0.0f, 0.0f);
        bool loaded = false;
        bool missing = false;
    };
    struct BillboardRun {
        size_t first = 0;
        size_t count = 0;
        const Texture* texture = nullptr;
        BlendMode blend = BlendMode::Alpha;
        int layer = 0;
    };

    Platform& platform() { return *platformService; }
    void ShareScreenSize();
    const GpuMesh* GpuMeshFor(const std::shared_ptr<const MeshData>& mesh);
    TextureEntry& TextureEntryFor(std::string_view name, bool upload);
    DrawMaterial Resolve(const Material& material);
    void Gather();
    /// Tells ViewDetail where the world is seen from this frame.
    void ShareEye() const;
    void ReleaseGpu();
    bool shouldDraw() const;

    Window* target = nullptr;
    Platform* platformService = nullptr;
    UiSystem* hookedUi = nullptr;
    UiPainter uiPainter;
    std::unique_ptr<ForwardRenderer> renderer;
    std::filesystem::path contentFolder = "content";
    std::unique_ptr<Font> fonts[2];
    bool fontMissing[2] = {false, false};
    std::string screenshotPath;
    long frame = 0;
    bool batching = true;
    bool stageFences = false;
    FrameStats lastStats;

    std::vector<Camera*> cameraList;
    std::vector<Light*> lightList;
    std::vector<Renderer*> rendererList;
    std::vector<ParticleSystem*> particleList;
    std::vector<RenderEnvironment*> environmentList;

    std::unordered_map<const MeshData*, MeshEntry> meshes;
    std::unordered_map<uint64_t, SkinEntry> skins;
    WornDraws wornDraws;
    /// Each rigid renderer's matrix last frame, to tell the still ones.
    std::unordered_map<const Renderer*, Mat4> lastModels;
    TextMap<TextureEntry> textures;

    std::vector<DrawItem> items;
    std::vector<LightData> lights;
    std::vector<Billboard> billboards;
    std::vector<BillboardRun> billboardRuns;
    std::vector<BillboardGroup> billboardGroups;
    std::vector<Camera*> drawOrder;
};

/// Makes Camera, Light, MeshFilter, MeshRenderer, SkinnedMeshRenderer, ParticleSystem and
/// RenderEnvironment known to content files by those names, and materials loadable as assets
/// ("@materials/rifle_black" reads content/materials/rifle_black.json, the Material's fields).
void RegisterRenderComponents();

}  // namespace ls
