// Frame time of a 10k-triangle scene at 1280x720: lit meshes, a sky, fog, particles and a UI layer, at
// quality levels low (0), mid (3) and high (5). Run under Mesa's software renderer (xvfb-run -a or
// SDL_VIDEODRIVER=offscreen); the budget is 16 ms a frame.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/render/forward_renderer.h"
#include "engine/render/window.h"

namespace ls {
namespace {

// Measures whole rendered frames, from BeginFrame until the GL commands have finished, at three
// quality levels. Build fills one Scene with meshes, draw items, lights and billboards and hands
// them over in its RenderList, which the timed loop draws unchanged every frame before laying the
// UI on top. Draw items point into the scene's own mesh vector, so that vector must not grow once
// the first item exists, and the Scene must stay where it was filled.
struct Scene {
    std::vector<GpuMesh> meshes;
    std::vector<DrawItem> items;
    std::vector<LightData> lights;
    std::vector<Billboard> sparks;
    std::vector<BillboardGroup> groups;
    RenderList list;
    size_t triangles = 0;
};

void Build(Scene& scene) {
    scene.meshes.push_back(GpuMesh::Upload(MakePrimitive(PrimitiveShape::Sphere)));
    scene.meshes.push_back(GpuMesh::Upload(MakePrimitive(PrimitiveShape::Capsule)));
    scene.meshes.push_back(GpuMesh::Upload(MakePrimitive(PrimitiveShape::Cube)));
    scene.meshes.push_back(GpuMesh::Upload(MakePrimitive(PrimitiveShape::Plane)));
    DrawItem ground;
    // Index 3 is the plane, uploaded last so that i % 3 below picks only sphere, capsule or cube.
    ground.mesh = &scene.meshes[3];
    ground.material.color = Color{0.4f, 0.5f, 0.3f, 1};
    ground.model = TRS(Vec3(0, -1, 30), kQuatIdentity, Vec3(10, 1, 10));
    scene.items.push_back(ground);
    scene.triangles += ground.mesh->triangleCount();
    // Adds meshes until the total, ground included, reaches 10,000; the last one may overshoot by
    // less than its own triangle count.
    for (int i = 0; scene.triangles < 10000; ++i) {
        DrawItem item;
        item.mesh = &scene.meshes[i % 3];
        item.material.color = Color{0.3f + 0.1f * (i % 7), 0.4f, 0.8f - 0.1f * (i % 5), 1};
        // Seven columns 2 m apart and rows 3 m apart: i = 9 is column 2 of row 1, at x = -2 and z
        // = 9, turned by 180 degrees.
        item.model =
            TRS(Vec3(-6.0f + 2.0f * (i % 7), 0.0f, 6.0f + 3.0f * (i / 7)), Euler(0, 20.0f * i, 0), kVec3One);
        scene.items.push_back(item);
        scene.triangles += item.mesh->triangleCount();
    }
    LightData sun;
    sun.type = LightType::Directional;
    sun.direction = Vec3(0.3f, -0.8f, 0.5f);
    LightData lamp;
    lamp.position = Vec3(0, 2, 10);
    lamp.range = 15;
    LightData spot;
    spot.type = LightType::Spot;
    spot.position = Vec3(3, 4, 20);
    spot.direction = Vec3(0, -1, 0);
    spot.range = 12;
    spot.spotAngle = 50;
    scene.lights = {sun, lamp, spot};
    for (int i = 0; i < 200; ++i)
        scene.sparks.push_back(
            Billboard{Vec3(-2.0f + 0.02f * i, 1.0f + 0.01f * i, 12.0f), 0.3f, 0.0f, Color{1, 0.6f, 0.2f, 1}});
    BillboardGroup group;
    group.billboards = scene.sparks;
    group.blend = BlendMode::Additive;
    scene.groups.push_back(group);
    // Assigned after the last push_back, so the list receives complete vectors.
    scene.list.items = scene.items;
    scene.list.lights = scene.lights;
    scene.list.billboards = scene.groups;
    scene.list.environment.fog.enabled = true;
}

void BM_Frame1280x720(benchmark::State& state) {
    // Falls back to offscreen only if neither variable exists; one that is set but empty still
    // counts as set. This has to come before the window opens to have an effect on it.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<Window> window = Window::Open(WindowDesc{});
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    std::unique_ptr<ForwardRenderer> renderer = ForwardRenderer::Create(window->dialect());
    std::string error;
    std::unique_ptr<Font> font = Font::Load(std::string(kDefaultFontPath), error);
    if (!renderer || !font) {
        state.SkipWithError("no renderer or font");
        return;
    }
    renderer->SetQualityLevel(static_cast<int>(state.range(0)));
    {
        // The inner block ends the scene, with its uploaded meshes, while the renderer and window
        // still exist.
        Scene scene;
        Build(scene);
        CameraView camera;
        camera.position = Vec3(0, 2, -2);
        camera.rotation = Euler(10, 0, 0);
        TextStyle style;
        style.size = 28;
        for (auto _ : state) {
            renderer->BeginFrame(window->width(), window->height());
            renderer->DrawCamera(camera, scene.list);
            renderer->EndScene();
            renderer->ui().DrawText(*font, style, "Kill the target before he escapes", Rect{40, 40, 800, 60},
                                    Color{1, 1, 1, 1});
            renderer->ui().DrawFilledRect(Rect{1100, 560, 120, 120}, Color{1, 0.8f, 0.1f, 1}, nullptr,
                                          ImageFill{FillMethod::Radial360, 0.6f, 2, true});
            renderer->EndFrame();
            window->Present();
            // Waits until all GL work is done; without it an iteration could end with drawing
            // still queued and time only the submission.
            glFinish();
        }
        state.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
        state.counters["drawCalls"] = renderer->stats().drawCalls;
    }
    // The font goes before the renderer, and the window last, on return; the early exits above
    // unwind in the same order.
    font.reset();
    renderer.reset();
}
// Wall-clock time is used because CPU time of the calling thread would miss time spent waiting in
// glFinish while other threads draw.
BENCHMARK(BM_Frame1280x720)->Arg(0)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ls

BENCHMARK_MAIN();
