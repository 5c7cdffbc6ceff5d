// Loading a gameplay-sized scene: 2,000 objects in the file (a tenth of them template instances with
// overrides), two components each with references and an asset. Budget: under 50 ms per load.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"

namespace {

// Times loading a generated scene in two ways: building it alone, and the complete change
// including the frame that swaps it in. Content writes the JSON files once per process, and both
// benchmarks point the asset subsystem at that folder. The component and asset types here exist to
// give the loader fields, object references and asset references to resolve. Their registered
// names and field names must match the strings in the JSON, and both registration and the content
// folder must be in place before the first LoadScene.
struct Stats {
    std::vector<int32_t> cash;
    void Describe(ls::Schema& s) { s.Field("cash", cash); }
};

// Covers three kinds of field: a plain number, an object reference written as "#b7" and an asset
// reference written as "@data/stats".
class Health : public ls::Component {
  public:
    int32_t hp = 100;
    ls::Handle<ls::GameObject> target;
    ls::AssetRef<Stats> stats;
    void Describe(ls::Schema& s) { s.Field("hp", hp).Field("target", target).Field("stats", stats); }
};

class Body : public ls::Component {
  public:
    float mass = 1;
    ls::Vec3 centre = ls::kVec3Zero;
    void Describe(ls::Schema& s) { s.Field("mass", mass).Field("centre", centre); }
};

class HitZone : public ls::Component {
  public:
    float multiplier = 1;
    // Refers to a component, not an object, so the JSON names both: "#crate:Health".
    ls::Handle<Health> owner;
    void Describe(ls::Schema& s) { s.Field("multiplier", multiplier).Field("owner", owner); }
};

// Each root and its 39 children make 40 objects, and 50 roots make the 2,000 in the file.
constexpr int kRoots = 50;
constexpr int kChildrenPerRoot = 39;

void Write(const std::filesystem::path& file, const nlohmann::json& doc) {
    // The folders must exist first, since ofstream does not create them. The temporary stream
    // closes at the end of its statement, so the file is complete when Write returns.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << doc.dump(1);
}

// A content folder with the scene list, one template, one data asset and the scene "Gameplay".
const std::filesystem::path& Content() {
    // The static initialiser runs once, so later calls return the same folder without writing
    // again.
    static const std::filesystem::path dir = [] {
        using nlohmann::json;
        // The process id keeps runs going on at the same time out of each other's files.
        auto root =
            std::filesystem::temp_directory_path() / ("longshot_scene_bench_" + std::to_string(::getpid()));
        Write(root / "scenes/build.json", {{"scenes", {"Gameplay"}}});
        Write(root / "data/stats.json", {{"type", "Stats"}, {"fields", {{"cash", {100, 200, 300}}}}});
        // Brace depth matters here: nlohmann::json turns a list of pairs that start with a string
        // into an object, and one more pair of braces around it makes an array. Dropping a level
        // would change "components" from an array into an object.
        Write(root / "templates/crate.json",
              {{"objects",
                {{{"name", "Crate"},
                  {"id", "crate"},
                  {"components", {{{"type", "Health"}, {"hp", 30}}, {{"type", "Body"}, {"mass", 20}}}},
                  {"children",
                   {{{"name", "Lid"}, {"components", {{{"type", "HitZone"}, {"owner", "#crate:Health"}}}}},
                    {{"name", "Base"}, {"position", {0, -0.5, 0}}}}}}}}});
        json objects = json::array();
        for (int r = 0; r < kRoots; ++r) {
            const std::string id = "b" + std::to_string(r);
            json children = json::array();
            for (int c = 0; c < kChildrenPerRoot; ++c) {
                const json position = {c * 1.5, 0, r * 2.0};
                // Picks c = 9, 19 and 29, three crates per root and 150 in all. Each brings the
                // template's Lid and Base along, so the loaded scene holds more objects than the
                // file lists.
                if (c % 10 == 9) {
                    // The override replaces single fields: crate 9 gets hp 9 instead of the
                    // template's 30 and targets its root, while its Body keeps mass 20.
                    children.push_back({{"template", "@templates/crate"},
                                        {"name", "Crate" + std::to_string(c)},
                                        {"position", position},
                                        {"override", {{"Health", {{"hp", c}, {"target", "#" + id}}}}}});
                    continue;
                }
                children.push_back(
                    {{"name", "Thing" + std::to_string(c)},
                     {"position", position},
                     {"rotation", {0, c * 10, 0}},
                     {"components",
                      {{{"type", "Health"}, {"hp", c}, {"target", "#" + id}, {"stats", "@data/stats"}},
                       {{"type", "Body"}, {"mass", 2.5}, {"centre", {0, 1, 0}}}}}});
            }
            // The id is what the children's "#b0" style targets refer to, so it must stay unique
            // per root.
            objects.push_back({{"name", "Block" + std::to_string(r)},
                               {"id", id},
                               {"tag", "Block"},
                               {"components", {{{"type", "Body"}}}},
                               {"children", children}});
        }
        Write(root / "scenes/Gameplay.json", {{"objects", objects}});
        return root;
    }();
    return dir;
}

// Runs at the start of both benchmarks, so registering the same name again in one process has to
// be harmless.
void Register() {
    ls::RegisterComponent<Health>("Health");
    ls::RegisterComponent<Body>("Body");
    ls::RegisterComponent<HitZone>("HitZone");
    ls::RegisterDataAsset<Stats>("Stats");
}

// Reading and building the scene (what a synchronous load costs the frame that asks for it).
void BM_BuildGameplayScene(benchmark::State& state) {
    Register();
    ls::Application app;
    app.GetSubsystem<ls::Assets>().SetContentDir(Content());
    auto& scenes = app.GetSubsystem<ls::SceneManager>();
    for (auto _ : state) {
        // SkipWithError does not leave the loop body: the rest of this iteration still runs, and
        // then the loop ends.
        if (!scenes.LoadScene("Gameplay")) state.SkipWithError("the scene was refused");
        // The frame that swaps the scenes is left out of the time here; BM_ChangeToGameplayScene
        // counts it.
        state.PauseTiming();
        app.RunFrame();  // replaces the scene, so the next load starts from the same state
        state.ResumeTiming();
    }
    // Read after the last frame, so it counts the application's objects once the swap is done.
    state.counters["objects"] = static_cast<double>(app.objectCount());
}
BENCHMARK(BM_BuildGameplayScene)->Unit(benchmark::kMillisecond);

// The whole scene change: build, destroy the old scene, wake the new one.
void BM_ChangeToGameplayScene(benchmark::State& state) {
    Register();
    ls::Application app;
    app.GetSubsystem<ls::Assets>().SetContentDir(Content());
    auto& scenes = app.GetSubsystem<ls::SceneManager>();
    for (auto _ : state) {
        if (!scenes.LoadScene("Gameplay")) state.SkipWithError("the scene was refused");
        app.RunFrame();
    }
}
BENCHMARK(BM_ChangeToGameplayScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
