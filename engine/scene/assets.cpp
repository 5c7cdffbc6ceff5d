/*
 * Turns paths relative to a content folder into loaded assets, each cached under its path and C++
 * type. A load checks the path, finds the loader registered for the type and runs it; that loader
 * may come back for its JSON and for the assets it refers to, so loads nest. The list of paths in
 * progress keeps such nesting from going round in a circle. Data assets share one routine that
 * checks the file's shape and hands its fields to the type's layout.
 */
#include "engine/scene/assets.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/clone.h"
#include "engine/core/content_json.h"
#include "engine/scene/scene_builder.h"

namespace ls {

namespace {
// The map is built on the first call, so a registration may run during static initialisation
// whatever the order of source files. The transparent comparator lets a string_view be looked up
// without making a string.
std::map<std::string, std::type_index, std::less<>>& DataAssetTypes() {
    static std::map<std::string, std::type_index, std::less<>> types;
    return types;
}

// Asset paths are plain relative paths that stay inside the content folder.
bool IsSafeAssetPath(std::string_view path) {
    // A backslash is refused because it separates folders on some platforms and is part of a name
    // on others.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    // Whole path parts are compared, so "a..b" passes while "a/../b" is refused.
    for (const auto& part : std::filesystem::path(path))
        if (part == ".." || part == ".") return false;
    return true;
}

}  // namespace

std::filesystem::path DefaultContentDir() {
    namespace fs = std::filesystem;
    std::error_code error;
    // When the link cannot be read, the two places relative to the executable are left out and the
    // compiled-in folders still stand.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    std::vector<fs::path> candidates;
    if (!error) {
        candidates.push_back(executable.parent_path() / "content");
        candidates.push_back(executable.parent_path().parent_path() / "share" / "longshot" / "content");
    }
    candidates.emplace_back(LONGSHOT_CONTENT_DIR);
    candidates.emplace_back(LONGSHOT_INSTALLED_CONTENT_DIR);
    // The error_code overload makes an unreadable candidate count as absent instead of throwing.
    for (const fs::path& dir : candidates)
        if (fs::is_directory(dir, error)) return dir.lexically_normal();
    return LONGSHOT_CONTENT_DIR;
}

Assets::Assets() : contentDir_(DefaultContentDir()) { RegisterAssetLoader<Template>(&LoadTemplateAsset); }

void Assets::ReportProblem(const std::string& problem) {
    if (collectProblems_)
        collectProblems_(problem);
    else
        AssetLoading::ReportProblem(problem);
}

void Assets::SetContentDir(std::filesystem::path dir) {
    contentDir_ = std::move(dir);
    // Cache keys are relative paths, so after the move the same key may name a different file.
    cache_.clear();
}

nlohmann::json Assets::ReadJson(const std::filesystem::path& relative) {
    const std::string name = relative.generic_string();
    const std::filesystem::path file = contentDir_ / relative;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) throw ContentError(name + ": no such file");
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The insertion reads the buffer directly, so this tests the opening. An empty file sets the
    // fail bit on `text`, not on `in`, and goes on to the parser as an empty string.
    if (!in) throw ContentError(name + ": cannot be read");
    return ParseContentJson(text.str(), name);
}

std::shared_ptr<const void> Assets::Load(std::string_view path, std::type_index type) {
    std::pair<std::string, std::type_index> key{std::string(path), type};
    // Looking here before the path check is sound because a key gets in only after its path has
    // passed that check.
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (!IsSafeAssetPath(path))
        throw ContentError(
            fmt::format("@{}: an asset path is relative to the content folder and stays inside it", path));
    const AssetLoader* loader = FindAssetLoader(type);
    if (!loader)
        throw ContentError(
            fmt::format("@{}: no loader is registered for this kind of asset ({}); is its facility "
                        "registered?",
                        path, type.name()));
    // Only the path is compared, not the type. With "a" loading "b" loading "a", the list holds a,
    // b and the message reads "a: refers to itself (a -> b -> a)".
    if (std::find(loading_.begin(), loading_.end(), key.first) != loading_.end()) {
        std::string chain;
        for (const auto& p : loading_) chain += p + " -> ";
        throw ContentError(fmt::format("{}: refers to itself ({}{})", path, chain, path));
    }
    loading_.push_back(key.first);
    std::shared_ptr<const void> asset;
    try {
        asset = (*loader)(path, *this);
    } catch (...) {
        // Without this a failed path would stay in the list, and the next attempt at it would be
        // reported as a cycle.
        loading_.pop_back();
        throw;
    }
    loading_.pop_back();
    if (!asset) throw ContentError(fmt::format("@{}: its loader gave no asset", path));
    // Stored only after the loader has succeeded, so a failure is tried afresh next time. `key` is
    // moved from here on.
    cache_.emplace(std::move(key), asset);
    return asset;
}

GameObject* Assets::References::ResolveObject(std::string_view id) {
    throw ContentError(fmt::format(": an asset file cannot refer to scene objects (\"#{}\")", id));
}

std::shared_ptr<const void> Assets::References::LoadAsset(std::string_view path, std::type_index type) {
    try {
        // The leading colon added to a failure lets the caller put the referring field in front of
        // the message.
        return assets_.Load(path, type);
    } catch (const ContentError& e) {
        throw ContentError(std::string(": ") + e.what());
    }
}

namespace detail {

void RegisterDataAssetType(std::string typeName, std::type_index type) {
    // A name registered twice keeps the later type.
    DataAssetTypes().insert_or_assign(std::move(typeName), type);
}

void LoadDataAsset(std::string_view path, AssetLoading& loading, std::string_view typeName,
                   const TypeLayout& layout, std::span<const std::string> required, void* asset) {
    const std::string file = std::string(path) + ".json";
    const nlohmann::json doc = loading.ReadJson(file);
    // Throws on each call, so the code after a failed check may rely on what was checked.
    auto fail = [&](const std::string& what) { throw ContentError(file + ": " + what); };
    if (!doc.is_object())
        fail(fmt::format("expected {{ \"type\": \"{}\", \"fields\": {{ ... }} }}", typeName));
    // A template file may carry a record too (a level's texts and numbers beside its objects).
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "type" && it.key() != "fields" && it.key() != "description" && it.key() != "objects")
            fail(it.key() + ": unknown field (known: type, fields, description, objects)");
    auto type = doc.find("type");
    if (type == doc.end() || !type->is_string()) fail(fmt::format("type: expected \"{}\"", typeName));
    if (type->get<std::string>() != typeName)
        fail(fmt::format("type: this is a \"{}\" and a \"{}\" is wanted here", type->get<std::string>(),
                         typeName));
    auto fields = doc.find("fields");
    if (fields == doc.end()) fail("fields: missing (write \"fields\": {} to keep every default)");
    // Checked before anything is loaded. With no required names this loop does nothing, and a
    // `fields` that is not an object is left to the layout.
    for (const std::string& name : required)
        if (!fields->is_object() || !fields->contains(name))
            fail(fmt::format("{}.{}: missing; a \"{}\" needs every one of {}", typeName, name, typeName,
                             fmt::join(required, ", ")));
    try {
        layout.Load(asset, *fields, loading.references());
    } catch (const ContentError& e) {
        fail(std::string(typeName) + PathJoin(e.what()));
    }
}

}  // namespace detail

const std::type_index* FindDataAssetType(std::string_view typeName) {
    // The pointer returned leads into a map node, which stays in place when further types are
    // registered.
    auto it = DataAssetTypes().find(typeName);
    return it == DataAssetTypes().end() ? nullptr : &it->second;
}

std::vector<std::string> DataAssetTypeNames() {
    std::vector<std::string> names;
    for (const auto& [name, type] : DataAssetTypes()) names.push_back(name);
    return names;
}

}  // namespace ls
