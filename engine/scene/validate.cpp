/*
 * Tries out a content folder by loading its files in a temporary application, and returns the
 * problems as text instead of stopping at the first. ValidateContent() builds the listed scenes,
 * looks for required files, then walks the whole folder and picks a way to check each file by the
 * caller's checks, its extension and its top folder. Each piece of work runs through one Check
 * object, which turns an exception into a line of the result. Unset required references reach the
 * same list through the collector set on Assets.
 */
#include "engine/scene/validate.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/clone.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_list.h"

namespace ls {

namespace {
namespace fs = std::filesystem;

// A callable's first exception ends only that callable, so the next file is still checked. Only
// exceptions derived from std::exception are caught; others pass through to the caller.
class Check {
  public:
    std::vector<std::string> problems;

    // Runs one file's check; whatever it throws is that file's problem.
    template <class Fn>
    void operator()(Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            problems.emplace_back(e.what());
        }
    }
};

// Returns paths relative to `dir`. They are sorted because directory iteration has no specified
// order, and the problems should come out the same way on each run.
std::vector<fs::path> ContentFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), dir));
    std::sort(files.begin(), files.end());
    return files;
}

// Compares the whole first path component: "scenes/Menus.json" is under "scenes",
// "scenes_old/Menus.json" is not. The empty test comes first because an empty path has no first
// component to read.
bool IsUnder(const fs::path& relative, const char* folder) {
    return !relative.empty() && *relative.begin() == folder;
}

// Gives the form asset paths take: "templates/civilian.json" becomes "templates/civilian", with
// forward slashes on every platform.
std::string WithoutExtension(const fs::path& relative) {
    fs::path p = relative;
    return p.replace_extension().generic_string();
}

// The contains() tests must precede doc["type"], because reading a missing key of a const JSON
// object is undefined behaviour.
bool IsDataAsset(const nlohmann::json& doc) {
    return doc.is_object() && doc.contains("fields") && doc.contains("type") && doc["type"].is_string();
}

// Expects a document that passed IsDataAsset(), as it takes "type" as a string without testing.
// The load itself is the check, and its result is dropped.
void CheckDataAsset(Assets& assets, const fs::path& relative, const nlohmann::json& doc) {
    const std::string& typeName = doc["type"].get_ref<const std::string&>();
    const std::type_index* type = FindDataAssetType(typeName);
    if (!type) {
        std::string known;
        for (const auto& name : DataAssetTypeNames()) known += (known.empty() ? "" : ", ") + name;
        throw ContentError(relative.generic_string() + ": type: unknown data asset type \"" + typeName +
                           "\" (known: " + (known.empty() ? "none" : known) + ")");
    }
    assets.Load(WithoutExtension(relative), *type);
}
// Runs the object checks on every object under `root`, naming the file and the object on a problem.
void CheckObjects(Assets& assets, const std::string& file, const GameObject& root,
                  std::span<const ObjectCheck> checks) {
    // Depth first with the last child on top, so later siblings are visited before earlier ones.
    // The first failing check ends the walk, so the object reported need not be the first bad one
    // in the file.
    std::vector<const Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        const Transform* transform = stack.back();
        stack.pop_back();
        for (const ObjectCheck& check : checks) {
            try {
                check(assets, transform->gameObject());
            } catch (const ContentError& e) {
                throw ContentError(file + ": " + transform->Path() + ": " + e.what());
            }
        }
        for (const Transform* child : transform->children()) stack.push_back(child);
    }
}

// Builds a scene file whole and runs the object checks over it; what it built is destroyed after.
void BuildScene(Assets& assets, const fs::path& file, std::span<const ObjectCheck> checks) {
    SceneBuilder builder(assets, file);
    builder.BuildAll();
    // From here the builder no longer destroys these roots, so both the normal and the throwing
    // way out must do it. Otherwise one scene's objects would stay in the application while the
    // next files are checked.
    std::vector<Handle<GameObject>> roots = builder.TakeRoots();
    try {
        for (const auto& root : roots)
            if (const GameObject* object = root.Get())
                CheckObjects(assets, builder.fileName(), *object, checks);
    } catch (...) {
        for (const auto& root : roots)
            if (GameObject* object = root.Get()) Application::Current().DestroyImmediate(object);
        throw;
    }
    for (const auto& root : roots)
        if (GameObject* object = root.Get()) Application::Current().DestroyImmediate(object);
}

// The first check that matches wins, so the caller's order matters. A check whose prefix fits but
// whose extensions do not is passed over, and one without extensions takes every file with its
// prefix. The prefix is compared as plain text, so "data/a" also matches "data/ab.json".
const ContentCheck* CheckFor(std::span<const ContentCheck> checks, const fs::path& relative) {
    const std::string name = relative.generic_string();
    for (const ContentCheck& check : checks) {
        if (!name.starts_with(check.prefix)) continue;
        if (check.extensions.empty()) return &check;
        for (const std::string& extension : check.extensions)
            if (name.ends_with(extension)) return &check;
    }
    return nullptr;
}
}  // namespace

std::vector<std::string> ValidateContent(const fs::path& dir, std::span<const ContentCheck> checks,
                                         std::span<const ObjectCheck> objectChecks) {
    if (Application::Exists())
        return {"ValidateContent makes an application of its own: call it when none is running"};
    // With an error code, a folder that cannot be examined counts as not a directory instead of
    // throwing.
    std::error_code error;
    if (!fs::is_directory(dir, error)) return {dir.string() + ": no such content folder"};

    Application app;
    Assets& assets = app.GetSubsystem<Assets>();
    assets.SetContentDir(dir);
    Check check;
    // Each required reference left unset, once, as the file that holds it loads.
    assets.CollectProblems([&](const std::string& problem) { check.problems.push_back(problem); });

    // The scene list and every scene in it.
    SceneList list;
    // If this fails, the list stays empty and the scene files are built in the walk below instead,
    // as unlisted ones.
    check([&] { list = ReadSceneList(assets); });
    for (const auto& name : list.names) check([&] { BuildScene(assets, SceneFile(name), objectChecks); });

    // Files the game cannot start without, then every other file.
    for (const ContentCheck& c : checks)
        if (c.required && !fs::is_regular_file(dir / c.prefix, error))
            check.problems.push_back(c.prefix + ": no such file");
    std::vector<fs::path> files;
    check([&] { files = ContentFiles(dir); });
    for (const fs::path& relative : files) {
        if (relative == kSceneListFile) continue;
        // The caller's checks come before the built-in rules, whatever the folder or extension, so
        // a file claimed here gets none of the handling below.
        if (const ContentCheck* c = CheckFor(checks, relative)) {
            check([&] { c->check(assets, relative); });
        } else if (relative.extension() != ".json") {
            continue;
        } else if (IsUnder(relative, "scenes")) {
            // Listed scenes were built above; building them again would report their problems
            // twice.
            if (list.IndexOf(relative.stem().string()) < 0)
                check([&] { BuildScene(assets, relative, objectChecks); });
        } else if (IsUnder(relative, "templates") || IsUnder(relative, "levels")) {
            check([&] {
                // The shared pointer must outlive the walk, as the template owns the root being
                // checked.
                const auto original = assets.Load<Template>(WithoutExtension(relative));
                if (const GameObject* root = original->root())
                    CheckObjects(assets, relative.generic_string(), *root, objectChecks);
            });
            // A separate run, so that a template that fails to load does not keep the record in
            // the same file from being checked.
            check([&] {
                const nlohmann::json doc = assets.ReadJson(relative);
                if (IsDataAsset(doc)) CheckDataAsset(assets, relative, doc);
            });
        } else {
            check([&] {
                const nlohmann::json doc = assets.ReadJson(relative);
                if (IsDataAsset(doc)) CheckDataAsset(assets, relative, doc);
            });
        }
    }
    return check.problems;
}

}  // namespace ls
