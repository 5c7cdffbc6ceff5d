// Scene files: the input is built as a scene of the game's content (its templates and data assets
// resolve) in an application wired as a headless run is (profile in memory, silent audio), woken and
// played for a few frames, then every root is cloned and everything destroyed. A refused load is the
// expected outcome of most inputs; a crash, a hang (a frame that never ends: libFuzzer's -timeout), or
// a sanitizer report is a fault.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/options.h"
#include "app/setup.h"
#include "engine/core/clone.h"
#include "engine/scene/scene_builder.h"
#include "fuzz/fuzz_loading.h"

namespace {
// Frames a scene plays: a quarter of a second of game time, long enough for every OnStart, physics
// steps, movers and sequences to run; the wall clock stops them sooner on a slow input.
constexpr int kFrames = 15;
constexpr auto kFrameBudget = std::chrono::seconds(2);
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    longshot::fuzz::PrepareOnce();
    ls::Application app;
    longshot::RunOptions options;
    options.headless = true;
    options.keepProfileInMemory = true;
    options.contentDir = longshot::fuzz::ContentDir();
    if (!longshot::ConfigureApplication(options).empty()) return 0;
    auto& assets = app.GetSubsystem<ls::Assets>();
    longshot::fuzz::FuzzLoading loading(assets, "scenes/Fuzz.json",
                                        std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<ls::Handle<ls::GameObject>> roots;
    try {
        ls::SceneBuilder builder(loading, "scenes/Fuzz.json");
        builder.BuildAll();
        roots = builder.TakeRoots();
    } catch (const ls::ContentError&) {
        return 0;
    }
    std::vector<ls::GameObject*> woken;
    for (const auto& root : roots)
        if (ls::GameObject* object = root.Get()) woken.push_back(object);
    app.WakeTogether(woken);
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames && std::chrono::steady_clock::now() - start < kFrameBudget; ++frame)
        app.RunFrame();
    for (const auto& root : roots)
        if (ls::GameObject* object = root.Get()) app.DestroyImmediate(ls::Instantiate(*object));
    return 0;
}
