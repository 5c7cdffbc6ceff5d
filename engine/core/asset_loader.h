#pragma once
// Asset loaders: how a field of type AssetRef<T> gets its T from content/. Each facility registers a
// loader for its asset types (audio clips, animation controllers, templates, data assets); the scene
// facility finds the file, caches what was loaded and reports errors with the file's name.

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/schema.h"

namespace ls {

/// What a loader is given to read its asset.
class AssetLoading {
  public:
    virtual ~AssetLoading() = default;
    /// The content folder; the asset "sounds/shot" may be "sounds/shot.json", "sounds/shot.wav", ...
    virtual const std::filesystem::path& contentDir() const = 0;
    /// Parses a JSON file under the content folder; throws ContentError naming the file when it is
    /// missing or not JSON.
    virtual nlohmann::json ReadJson(const std::filesystem::path& relative) = 0;
    /// Resolves the references inside the asset's own file (other assets; no `#id` objects).
    virtual LoadContext& references() = 0;
    /// A problem that does not refuse the load ("FILE: OBJECT/PATH: Component.field: a required
    /// reference is not set"), reported once as the file loads: written to the log unless the loading
    /// side collects them (`longshot validate` does).
    virtual void ReportProblem(const std::string& problem);
};

/// Loads the asset at `path` (relative to content/, no extension); throws ContentError when it cannot.
using AssetLoader = std::function<std::shared_ptr<const void>(std::string_view path, AssetLoading& loading)>;

/// Makes `type` loadable from content. Registering again replaces the loader.
void RegisterAssetLoader(std::type_index type, AssetLoader loader);

template <class T>
void RegisterAssetLoader(
    std::function<std::shared_ptr<const T>(std::string_view path, AssetLoading& loading)> load) {
    RegisterAssetLoader(typeid(T), [load = std::move(load)](std::string_view path, AssetLoading& loading) {
        return std::static_pointer_cast<const void>(load(path, loading));
    });
}

/// The loader registered for `type`, or nullptr.
const AssetLoader* FindAssetLoader(std::type_index type);

}  // namespace ls
