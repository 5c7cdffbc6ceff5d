/*
 * Draws the scene each frame from the components that are enabled, and owns the GPU copies of what
 * they use. Components put themselves on lists of raw pointers through Add and must leave through
 * Remove before they die. OnInput passes on the window's size, OnRender gathers the lists into
 * draw items, lights and billboard groups and draws them once per camera, and OnPresent paints the
 * UI on top and shows the frame. Nothing is drawn until Attach has succeeded with a window, but
 * texture sizes can be asked for without one.
 */
#include "engine/render/render_system.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/application.h"
#include "engine/core/asset_loader.h"
#include "engine/core/content_error.h"
#include "engine/core/draw_poses.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/view_detail.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_environment.h"
#include "engine/render/window.h"
#include "engine/ui/ui_system.h"

namespace ls {

namespace {

template <class T>
void Enlist(std::vector<T*>& list, T& item) {
    // Adding an item twice leaves one entry. Order of joining is kept, and matters: it picks the
    // environment in use and breaks ties between cameras of equal depth.
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void Delist(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

// Generation in the high half, index in the low: generation 2, index 5 gives 0x0000000200000005.
// An index used again under a new generation therefore gets a different key.
uint64_t Key(HandleId id) { return (static_cast<uint64_t>(id.generation) << 32) | id.index; }

}  // namespace

RenderSystem::RenderSystem() : platformService(&Application::Current().GetSubsystem<Platform>()) {}

RenderSystem::~RenderSystem() {
    // The UI outlives this service when it was made first: take back the size query that points here.
    if (hookedUi != nullptr && Application::Current().FindSubsystem<UiSystem>() == hookedUi)
        hookedUi->SetTextureSizeQuery({});
    ReleaseGpu();
}

// Publishes the eye that detail choices elsewhere are measured from. It reads drawOrder, so that
// list must already be sorted for this frame.
void RenderSystem::ShareEye() const {
    // The first camera that draws the world (not one that draws over it, as the rifle's does).
    for (const Camera* camera : drawOrder) {
        const CameraView view = camera->view();
        if (view.clearFlags != ClearFlags::Skybox && view.clearFlags != ClearFlags::SolidColor) continue;
        ViewDetail::Eye eye;
        eye.position = view.position;
        // Pixels covered by one metre seen from one metre away: half the height over the tangent
        // of half the field of view. At 1080 pixels and 60 degrees that is 540 / 0.577, about 935.
        // The clamp keeps the tangent off zero and away from its pole at 90 degrees.
        eye.pixelsPerMetre = static_cast<float>(target->height()) * 0.5f /
                             std::tan(glm::radians(std::clamp(view.fieldOfView, 1.0f, 179.0f)) * 0.5f);
        ViewDetail::Set(eye);
        return;
    }
    ViewDetail::Clear();
}

// GPU objects go before the renderer. Texture entries stay, with their sizes and missing marks,
// and only lose the GPU texture; the next FindTexture uploads it again.
void RenderSystem::ReleaseGpu() {
    ViewDetail::Clear();
    meshes.clear();
    skins.clear();
    wornDraws.Clear();
    for (auto& [name, entry] : textures) entry.texture = Texture{};
    renderer.reset();
}

// A null window detaches and counts as success. When the renderer can't be made, target goes back
// to null, so shouldDraw stays false and the rest of the program can run without a picture.
bool RenderSystem::Attach(Window* window) {
    ReleaseGpu();
    target = window;
    if (window == nullptr) return true;
    renderer = ForwardRenderer::Create(window->dialect());
    if (renderer == nullptr) {
        Log("render: nothing will be drawn (the shaders did not build for this GL context)");
        target = nullptr;
        return false;
    }
    ShareScreenSize();
    return true;
}

void RenderSystem::ShareScreenSize() {
    if (target == nullptr) return;
    platform().SetScreenSize(target->width(), target->height());
    if (UiSystem* ui = Application::Current().FindSubsystem<UiSystem>())
        ui->SetScreenSize(target->width(), target->height());
}

void RenderSystem::SetContentDir(std::filesystem::path dir) {
    contentFolder = std::move(dir);
    // Sizes and missing marks belong to the old folder, so whole entries go, not just their GPU
    // textures.
    textures.clear();
}

Font* RenderSystem::uiFont(bool bold) {
    const int i = bold ? 1 : 0;
    // A failed load is remembered for each weight, so it is logged once and later calls return
    // null without touching the disk.
    if (!fonts[i] && !fontMissing[i]) {
        // A content folder may carry the fonts itself (a phone's build); elsewhere they are the
        // system's, from the fonts-dejavu-core package.
        const std::filesystem::path system(bold ? kDefaultBoldFontPath : kDefaultFontPath);
        const std::filesystem::path bundled = contentFolder / "fonts" / system.filename();
        std::error_code missing;
        std::string error;
        fonts[i] = Font::Load(
            std::filesystem::is_regular_file(bundled, missing) ? bundled.string() : system.string(), error);
        if (!fonts[i]) {
            Log("render: {}; text will not show", error);
            fontMissing[i] = true;
        }
    }
    return fonts[i].get();
}

RenderSystem::TextureEntry& RenderSystem::TextureEntryFor(std::string_view name, bool upload) {
    auto found = textures.find(name);
    if (found == textures.end()) found = textures.emplace(std::string(name), TextureEntry{}).first;
    TextureEntry& entry = found->second;
    // Nothing more to do when the picture is known to be missing, or when it is loaded and the
    // caller wants only its size or the upload is already there. An entry that was only measured
    // goes on to be uploaded.
    if (entry.missing || (entry.loaded && (!upload || entry.texture.valid()))) return entry;
    for (const char* extension : {".png", ".jpg"}) {
        const std::filesystem::path file = contentFolder / (std::string(name) + extension);
        if (!std::filesystem::exists(file)) continue;
        if (!upload) {
            int w = 0, h = 0, channels = 0;
            // Only the file's header is read here, which needs neither the full decode nor a GL
            // context. A .png that can't be read ends the search; the .jpg is not tried in its
            // place.
            if (stbi_info(file.string().c_str(), &w, &h, &channels) == 0) break;
            entry.size = Vec2(static_cast<float>(w), static_cast<float>(h));
            entry.loaded = true;
            return entry;
        }
        std::string error;
        std::optional<Image> image = LoadImage(file.string(), error);
        if (!image) {
            Log("render: {}", error);
            break;
        }
        entry.size = Vec2(static_cast<float>(image->width), static_cast<float>(image->height));
        entry.texture = Texture::FromImage(*image, SamplerDesc{true, true});
        entry.loaded = true;
        return entry;
    }
    if (!entry.loaded) {
        Log("render: no picture '{}' ({}/{}.png or .jpg)", name, contentFolder.string(), name);
        entry.missing = true;
    }
    return entry;
}

const Texture* RenderSystem::FindTexture(std::string_view name) {
    // Uploading needs a live renderer, so this check comes before the lookup.
    if (renderer == nullptr || name.empty()) return nullptr;
    TextureEntry& entry = TextureEntryFor(name, true);
    return entry.texture.valid() ? &entry.texture : nullptr;
}

Vec2 RenderSystem::TextureSize(std::string_view name) {
    if (name.empty()) return Vec2(0.0f, 0.0f);
    return TextureEntryFor(name, false).size;
}

void RenderSystem::RequestScreenshot(std::string path) { screenshotPath = std::move(path); }

FrameStats RenderSystem::stats() const { return renderer ? lastStats : FrameStats{}; }

namespace {

void SortByDepth(std::vector<Camera*>& cameras) {
    // A stable sort keeps cameras of equal depth in the order they were enabled, so their layering
    // doesn't flicker from frame to frame.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

}  // namespace

std::vector<Camera*> RenderSystem::camerasInDrawOrder() const {
    std::vector<Camera*> ordered = cameraList;
    SortByDepth(ordered);
    return ordered;
}

Environment RenderSystem::environment() const {
    return environmentList.empty() ? Environment{} : environmentList.front()->environment;
}

void RenderSystem::Add(Camera& camera) { Enlist(cameraList, camera); }
void RenderSystem::Remove(Camera& camera) { Delist(cameraList, camera); }
void RenderSystem::Add(Light& light) { Enlist(lightList, light); }
void RenderSystem::Remove(Light& light) { Delist(lightList, light); }
void RenderSystem::Add(Renderer& r) { Enlist(rendererList, r); }
void RenderSystem::Remove(Renderer& r) {
    Delist(rendererList, r);
    // The map is keyed by address: a stale entry could make a later renderer at the same address
    // look as if it had stood still.
    lastModels.erase(&r);
}
void RenderSystem::Add(ParticleSystem& system) { Enlist(particleList, system); }
void RenderSystem::Remove(ParticleSystem& system) { Delist(particleList, system); }
void RenderSystem::Add(RenderEnvironment& e) { Enlist(environmentList, e); }
void RenderSystem::Remove(RenderEnvironment& e) { Delist(environmentList, e); }

bool RenderSystem::shouldDraw() const {
    return renderer != nullptr && target != nullptr && !target->minimised();
}

void RenderSystem::OnInput() {
    UiSystem* ui = Application::Current().FindSubsystem<UiSystem>();
    // The UI may be made after this service, so it is looked for on every input step and hooked
    // once. The query captures this, which is why the destructor takes it back.
    if (ui != nullptr && ui != hookedUi) {
        ui->SetTextureSizeQuery([this](std::string_view name) { return TextureSize(name); });
        hookedUi = ui;
    }
    ShareScreenSize();
}

const GpuMesh* RenderSystem::GpuMeshFor(const std::shared_ptr<const MeshData>& mesh) {
    if (!mesh) return nullptr;
    // A mesh seen for the first time gets an empty entry here; its weak pointer locks to null,
    // which differs from the mesh and so leads to the upload.
    MeshEntry& entry = meshes[mesh.get()];
    // A freed mesh's address may come back for a new one: the weak pointer tells them apart.
    if (entry.source.lock() != mesh) {
        entry.source = mesh;
        entry.mesh = GpuMesh::Upload(*mesh);
    }
    return &entry.mesh;
}

DrawMaterial RenderSystem::Resolve(const Material& material) {
    DrawMaterial m;
    m.color = material.color;
    m.mainTexture = FindTexture(material.mainTexture);
    m.lit = material.lit;
    m.textureScale = material.textureScale;
    m.textureOffset = material.textureOffset;
    return m;
}

// Rebuilds everything the cameras draw from the enabled components. It runs once a frame, before
// any camera, and its results are shared by all of them.
void RenderSystem::Gather() {
    items.clear();
    wornDraws.Begin();
    // Bodies of the simulation are drawn between physics steps, where DrawPoses puts them.
    const DrawPoses* poses = Application::Current().FindSubsystem<DrawPoses>();
    if (poses && poses->empty()) poses = nullptr;
    for (Renderer* r : rendererList) {
        DrawItem item;
        item.material = Resolve(r->material);
        item.layer = r->gameObject().layer();
        item.castShadows = r->castShadows;
        // Dressed people go first and skip the rest: wornDraws adds their items to the list
        // itself, using this item as the pattern for material, layer and shadows.
        if (auto* worn = dynamic_cast<SkinnedMeshRenderer*>(r); worn && worn->dressing()) {
            wornDraws.Gather(*worn, item, poses, Camera::main(), target->height(), frame, items);
            continue;
        }
        if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(r); skinned && skinned->deforms()) {
            SkinEntry& skin = skins[Key(skinned->id())];
            Bounds bounds;
            skinned->Deform(skin.vertices, bounds, poses);
            if (!skin.mesh.valid() || skin.vertices.size() != skinned->sharedMesh()->vertices.size() ||
                skin.lastFrame == 0) {
                // The copy joins the shared mesh's indices to the deformed vertices for the first
                // upload; later frames send vertices and bounds only. item.model keeps its default
                // on this path.
                MeshData shape = *skinned->sharedMesh();
                shape.vertices = skin.vertices;
                skin.mesh = GpuMesh::Upload(shape, true);
            } else {
                skin.mesh.UpdateVertices(skin.vertices, bounds);
            }
            skin.lastFrame = frame;
            item.mesh = &skin.mesh;
        } else {
            const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(r);
            // Whatever is not a MeshRenderer is cast to SkinnedMeshRenderer unchecked, so a new
            // kind of Renderer needs its own branch before this one.
            item.mesh = GpuMeshFor(meshRenderer ? meshRenderer->sharedMesh()
                                                : static_cast<SkinnedMeshRenderer*>(r)->sharedMesh());
            item.model = poses ? poses->DrawMatrix(r->transform()) : r->transform().localToWorld();
            // An item is still only when its matrix equals the one from the last gather exactly. A
            // renderer met for the first time is never still: added in frame 10 and left alone, it
            // becomes still in frame 11.
            auto [last, fresh] = lastModels.try_emplace(r, item.model);
            item.still = !fresh && last->second == item.model;
            last->second = item.model;
        }
        if (item.mesh != nullptr) items.push_back(item);
    }
    // Skins not deformed this frame belong to renderers that were disabled, destroyed or no longer
    // deform; dropping them frees their vertex buffers.
    std::erase_if(skins, [this](const auto& entry) { return entry.second.lastFrame != frame; });
    wornDraws.Sweep(frame);

    lights.clear();
    for (const Light* light : lightList) lights.push_back(light->data());

    billboards.clear();
    billboardRuns.clear();
    for (const ParticleSystem* system : particleList) {
        // Runs hold offsets, not pointers, because the shared list may move as it grows. Systems
        // with 3, 0 and 5 particles give the runs (0, 3) and (3, 5); the empty one gets none.
        BillboardRun run;
        run.first = billboards.size();
        system->CollectBillboards(billboards);
        run.count = billboards.size() - run.first;
        if (run.count == 0) continue;
        run.texture = FindTexture(system->texture);
        run.blend = system->settings().blend;
        run.layer = system->gameObject().layer();
        billboardRuns.push_back(run);
    }
    // Spans are made once the billboard list has stopped growing.
    billboardGroups.clear();
    for (const BillboardRun& run : billboardRuns) {
        BillboardGroup group;
        group.billboards = std::span<const Billboard>(billboards.data() + run.first, run.count);
        group.texture = run.texture;
        group.blend = run.blend;
        group.layer = run.layer;
        billboardGroups.push_back(group);
    }
}

void RenderSystem::OnRender() {
    // The count rises even when nothing is drawn. It must rise before Gather, which stamps skins
    // with it and sweeps those bearing an older number.
    ++frame;
    if (!shouldDraw()) return;
    renderer->SetQualityLevel(platform().qualityLevel());
    renderer->SetBatching(batching);
    renderer->SetStageFences(stageFences);
    Gather();
    RenderList list;
    list.items = items;
    list.lights = lights;
    list.billboards = billboardGroups;
    list.jointPalette = wornDraws.jointPalette();
    list.environment = environment();
    renderer->BeginFrame(target->width(), target->height());
    drawOrder.assign(cameraList.begin(), cameraList.end());
    SortByDepth(drawOrder);
    // Needs the sorted drawOrder, and comes before the cameras draw.
    ShareEye();
    for (const Camera* camera : drawOrder) renderer->DrawCamera(camera->view(), list);
    renderer->EndScene();
}

// Finishes the frame OnRender began: UI first, then the overlay's listeners, so that they draw
// over it.
void RenderSystem::OnPresent() {
    if (!shouldDraw()) return;
    const auto start = std::chrono::steady_clock::now();
    if (UiSystem* ui = Application::Current().FindSubsystem<UiSystem>())
        uiPainter.Paint(*ui, renderer->ui(), *this, Time::UnscaledTime());
    drawOverlay.Raise(renderer->ui());
    renderer->EndFrame();
    // glFinish makes the CPU wait for the GPU, so the time below includes the GPU's work. It
    // stalls the pipeline, hence only while stage fences are on.
    if (renderer->stageFencesOn()) glFinish();
    renderer->AddUiTime(
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count());
    // Copied after AddUiTime, so the stats handed out include this frame's UI.
    lastStats = renderer->stats();
    // The frame is read before Present, since GL doesn't guarantee the back buffer's contents
    // after a swap. The path is cleared even if saving fails, so one request makes one attempt.
    if (!screenshotPath.empty()) {
        if (SavePng(renderer->ReadScreen(), screenshotPath))
            LogInfo("render: saved the frame as {}", screenshotPath);
        screenshotPath.clear();
    }
    target->Present();
}

void RegisterRenderComponents() {
    RegisterComponent<Camera>("Camera");
    RegisterComponent<Light>("Light");
    RegisterComponent<MeshFilter>("MeshFilter");
    RegisterComponent<MeshRenderer>("MeshRenderer").Requires<MeshFilter>();
    RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    RegisterComponent<ParticleSystem>("ParticleSystem");
    RegisterComponent<RenderEnvironment>("RenderEnvironment");
    RegisterSkinnedModelLoader();
    RegisterOutfitLoader();
    RegisterAssetLoader<Material>([](std::string_view path, AssetLoading& loading) {
        auto material = std::make_shared<Material>();
        const std::string file = std::string(path) + ".json";
        try {
            LayoutOf<Material>().Load(material.get(), loading.ReadJson(file), loading.references());
        } catch (const ContentError& e) {
            // The file name is put in front because the inner error may speak only of a field.
            throw ContentError(file + ": " + e.what());
        }
        // A missing picture would draw the surface plain at run time; it is an authoring error.
        if (!material->mainTexture.empty()) {
            std::error_code error;
            const std::filesystem::path base = loading.contentDir() / material->mainTexture;
            // The error code overload doesn't throw, so a path that can't be examined counts as no
            // picture. A mainTexture of "textures/brick" passes if either textures/brick.png or
            // textures/brick.jpg is a file.
            if (!std::filesystem::is_regular_file(base.string() + ".png", error) &&
                !std::filesystem::is_regular_file(base.string() + ".jpg", error))
                throw ContentError(file + ": mainTexture: no picture \"" + material->mainTexture + "\" (" +
                                   material->mainTexture + ".png or .jpg under the content folder)");
        }
        return std::shared_ptr<const Material>(std::move(material));
    });
}

}  // namespace ls
