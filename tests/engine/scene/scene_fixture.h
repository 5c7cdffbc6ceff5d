#pragma once
// Component and data types for the scene tests, and a fresh application on the fixture content of
// tests/engine/scene/content/ (or on a scratch copy of it that a test may break).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/core/schema.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"

namespace ls::test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// Writes its hooks into the journal as "label.Hook".
class Probe : public Component {
  public:
    std::string label;
    void Describe(Schema& s) { s.Field("label", label); }
    void OnCreate() { Journal().push_back(label + ".OnCreate"); }
    void OnEnable() { Journal().push_back(label + ".OnEnable"); }
    void OnStart() { Journal().push_back(label + ".OnStart"); }
    void OnDisable() { Journal().push_back(label + ".OnDisable"); }
    void OnDestroy() { Journal().push_back(label + ".OnDestroy"); }
};

struct Stats {
    std::string title;
    std::vector<int32_t> cash;
    AssetRef<Stats> next;
    void Describe(Schema& s) { s.Field("title", title).Field("cash", cash).Field("next", next); }
};

class Health : public Component {
  public:
    int32_t hp = 100;
    float speed = 1;
    Handle<GameObject> target;
    Handle<Health> partner;
    AssetRef<Stats> stats;
    std::vector<std::string> names;
    void Describe(Schema& s) {
        s.Field("hp", hp).Field("speed", speed).Field("target", target).Field("partner", partner);
        s.Field("stats", stats).Field("names", names);
    }
};

class HitZone : public Component {
  public:
    float multiplier = 1;
    Handle<Health> owner;
    void Describe(Schema& s) { s.Field("multiplier", multiplier).Field("owner", owner); }
};

/// The companion that a Mover requires.
class Body : public Component {
  public:
    float mass = 1;
    void Describe(Schema& s) { s.Field("mass", mass); }
};

class Mover : public Component {
  public:
    float speed = 0;
    void Describe(Schema& s) { s.Field("speed", speed); }
};

class Spawner : public Component {
  public:
    AssetRef<Template> prefab;
    void Describe(Schema& s) { s.Field("prefab", prefab); }
};

/// A guard's turn at a post, which it cannot take without the post.
struct Shift {
    Handle<GameObject> post;
    float hours = 8;
    void Describe(Schema& s) { s.Required("post", post).Field("hours", hours); }
};

/// Keeps watch: cannot work without whom it watches, the round it fires and its posts; its relief may be
/// nobody, but each one named must be there; its radio is optional.
class Guard : public Component {
  public:
    Handle<Health> watched;
    AssetRef<Template> round;
    std::vector<Handle<GameObject>> posts;
    std::vector<Handle<GameObject>> relief;
    std::vector<Shift> shifts;
    Handle<GameObject> radio;
    void Describe(Schema& s) {
        s.Required("watched", watched).Required("round", round).Required("posts", posts);
        s.RequiredEntries("relief", relief).Field("shifts", shifts).Field("radio", radio);
    }
};

/// Looks, in its creation hook, for an object by name, one by tag and a Health, and writes what it found
/// into the journal as "seek NAME: found|missing, TAG: ..., Health: ...".
class Seeker : public Component {
  public:
    std::string name;
    std::string tag;
    void Describe(Schema& s) { s.Field("name", name).Field("tag", tag); }
    void OnCreate() {
        auto said = [](bool found) { return std::string(found ? "found" : "missing"); };
        Journal().push_back("seek " + name + ": " + said(GameObject::Find(name)) + ", " + tag + ": " +
                            said(GameObject::FindWithTag(tag)) +
                            ", Health: " + said(Application::Current().FindObjectOfType<Health>()));
    }
};

inline void RegisterTestTypes() {
    RegisterComponent<Probe>("Probe");
    RegisterComponent<Health>("Health");
    RegisterComponent<HitZone>("HitZone");
    RegisterComponent<Body>("Body");
    RegisterComponent<Mover>("Mover").Requires<Body>();
    RegisterComponent<Spawner>("Spawner");
    RegisterComponent<Seeker>("Seeker");
    RegisterComponent<Guard>("Guard");
    RegisterDataAsset<Stats>("Stats");
}

inline std::filesystem::path FixtureContent() { return LONGSHOT_SCENE_FIXTURES; }

/// A copy of the fixture content in a scratch folder of its own, removed afterwards.
class ScratchContent {
  public:
    explicit ScratchContent(const std::string& name) {
        dir_ = std::filesystem::temp_directory_path() /
               ("longshot_scene_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(FixtureContent(), dir_, std::filesystem::copy_options::recursive);
    }
    ~ScratchContent() { std::filesystem::remove_all(dir_); }
    const std::filesystem::path& dir() const { return dir_; }
    /// Writes (or replaces) a file under the folder.
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((dir_ / relative).parent_path());
        std::ofstream(dir_ / relative) << text;
    }

  private:
    std::filesystem::path dir_;
};

/// A fresh application on the fixture content, with an empty journal.
class SceneTest : public ::testing::Test {
  protected:
    SceneTest() {
        RegisterTestTypes();
        Journal().clear();
        assets().SetContentDir(FixtureContent());
    }
    ~SceneTest() override { Journal().clear(); }

    Assets& assets() { return app.GetSubsystem<Assets>(); }
    SceneManager& scenes() { return app.GetSubsystem<SceneManager>(); }
    /// The scene root of that name, awake or not (a null pointer when none).
    GameObject* Root(const std::string& name) {
        for (GameObject* root : app.SceneRoots())
            if (root->name() == name) return root;
        return nullptr;
    }
    std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }

    LogCapture log;
    Application app;
};

}  // namespace ls::test
