// Scene files: the input is built as a scene of the game's content (its templates and data assets
// resolve), then every root is cloned and everything destroyed. A refused load is the expected outcome
// of most inputs; a crash, a hang or a sanitizer report is a fault.

#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/core/clone.h"
#include "engine/scene/scene_builder.h"
#include "fuzz/fuzz_loading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    longshot::fuzz::PrepareOnce();
    ls::Application app;
    auto& assets = app.GetSubsystem<ls::Assets>();
    assets.SetContentDir(longshot::fuzz::ContentDir());
    longshot::fuzz::FuzzLoading loading(assets, "scenes/Fuzz.json",
                                        std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        ls::SceneBuilder builder(loading, "scenes/Fuzz.json");
        builder.BuildAll();
        for (const auto& root : builder.TakeRoots()) {
            if (ls::GameObject* object = root.Get()) {
                app.DestroyImmediate(ls::Instantiate(*object));
                app.DestroyImmediate(object);
            }
        }
    } catch (const ls::ContentError&) {
    }
    return 0;
}
