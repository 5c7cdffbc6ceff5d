// Asset files of every kind the content loader reads: the first byte picks the kind (template, data
// asset, sound recipe, animation clip, animation controller, material, physics layers, ad settings),
// the rest is the file. A refused load is the expected outcome of most inputs.

#include <cstddef>
#include <cstdint>
#include <typeindex>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/clip_recipe.h"
#include "engine/core/clone.h"
#include "engine/core/content_json.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/services/local_ads.h"
#include "fuzz/fuzz_loading.h"
#include "game/stories/level_record.h"

namespace {

struct Kind {
    const char* path;  // the asset's path under content/, as a field would name it
    std::type_index type;
};

const Kind kKinds[] = {
    {"templates/fuzz", typeid(ls::Template)},
    {"data/fuzz", typeid(game::LevelRecord)},
    {"animation/clips/fuzz", typeid(ls::AnimationClip)},
    {"animation/fuzz", typeid(ls::AnimatorController)},
    {"materials/fuzz", typeid(ls::Material)},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    longshot::fuzz::PrepareOnce();
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t kind = data[0] % (std::size(kKinds) + 3);
    try {
        if (kind == std::size(kKinds)) {
            // The clip loader wants the recipe on disk; its parser and synthesiser are what is fuzzed.
            ls::SynthesizeClip(ls::ParseContentJson(text, "sounds/fuzz.json"), "fuzz", "sounds/fuzz.json");
        } else if (kind == std::size(kKinds) + 1) {
            ls::LayerTable::Parse(text, "physics/layers.json");
        } else if (kind == std::size(kKinds) + 2) {
            ls::ReadLocalAdSettings(text);
        } else {
            ls::Application app;
            auto& assets = app.GetSubsystem<ls::Assets>();
            assets.SetContentDir(longshot::fuzz::ContentDir());
            const Kind& k = kKinds[kind];
            longshot::fuzz::FuzzLoading loading(assets, std::string(k.path) + ".json", text);
            const ls::AssetLoader* loader = ls::FindAssetLoader(k.type);
            if (loader) (*loader)(k.path, loading);
        }
    } catch (const ls::ContentError&) {
    }
    return 0;
}
