#pragma once
// Assets: the application's content folder and every asset loaded from it, cached by (path, type). This
// is the AssetLoading that the loaders of engine/core/asset_loader.h are handed. Two loaders are built
// in: templates (AssetRef<Template>, "@templates/civilian" reads content/templates/civilian.json, see
// scene_builder.h) and data assets (RegisterDataAsset below).

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/asset_loader.h"
#include "engine/core/asset_ref.h"
#include "engine/core/content_error.h"
#include "engine/core/schema.h"
#include "engine/core/subsystem.h"

namespace ls {

/// The game's content folder, the default of every application: the first that exists of "content"
/// beside the executable, "../share/longshot/content" from the executable's folder (an installed game,
/// wherever its prefix), the source tree's content folder (a build) and the install prefix's.
std::filesystem::path DefaultContentDir();

/// The application's assets (GetSubsystem<Assets>()); set its content folder when the application starts.
class Assets final : public Subsystem, public AssetLoading {
  public:
    SubsystemOrder order() const override { return SubsystemOrder::Assets; }
    /// Starts on DefaultContentDir() and registers the template loader.
    Assets();

    /// Where "@path" references, scenes and the scene list are read from. Empties the cache; assets
    /// already handed out stay valid.
    void SetContentDir(std::filesystem::path dir);
    /// The content folder in use.
    const std::filesystem::path& contentDir() const override { return contentDir_; }

    /// Parses content/`relative`. Throws ContentError "RELATIVE: no such file" or "RELATIVE: not JSON
    /// (line L, column C: ...)".
    nlohmann::json ReadJson(const std::filesystem::path& relative) override;
    /// Asset references of asset files: other assets load; "#id" objects are refused.
    LoadContext& references() override { return references_; }

    /// The asset at `path` ("templates/civilian", relative to the content folder, no extension) as
    /// `type`: from the cache, else from the type's loader. Throws ContentError whose message starts
    /// with the file that is wrong ("templates/civilian.json: Body: Health.hp: ..."). A failed load is
    /// not cached. Pitfall: content loading only; it throws, so never call it from a frame hook.
    std::shared_ptr<const void> Load(std::string_view path, std::type_index type);
    /// The same, typed, as an asset field holds it. Throws ContentError.
    template <class T>
    AssetRef<T> Load(std::string_view path) {
        return AssetRef<T>(std::static_pointer_cast<const T>(Load(path, typeid(T))), std::string(path));
    }

    /// Assets in the cache.
    std::size_t cachedCount() const { return cache_.size(); }

    /// Where the problems that do not refuse a load go (AssetLoading::ReportProblem): the log while
    /// `collect` is empty.
    void CollectProblems(std::function<void(const std::string&)> collect) {
        collectProblems_ = std::move(collect);
    }
    void ReportProblem(const std::string& problem) override;

  private:
    // Asset files may refer to other assets, never to scene objects.
    class References final : public LoadContext {
      public:
        explicit References(Assets& assets) : assets_(assets) {}
        GameObject* ResolveObject(std::string_view id) override;
        std::shared_ptr<const void> LoadAsset(std::string_view path, std::type_index type) override;

      private:
        Assets& assets_;
    };

    std::filesystem::path contentDir_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>> cache_;
    std::vector<std::string> loading_;  // paths being loaded, outermost first: a repeat is a cycle
    References references_{*this};
    std::function<void(const std::string&)> collectProblems_;
};

// ---------------------------------------------------------------------------------------------------
// Data assets: authored records shared by reference ("@data/stories").

namespace detail {
void RegisterDataAssetType(std::string typeName, std::type_index type);
/// Reads `{ "type": typeName, "fields": { ... } }` from content/PATH.json into `asset`; each field
/// named in `required` must be written.
void LoadDataAsset(std::string_view path, AssetLoading& loading, std::string_view typeName,
                   const TypeLayout& layout, std::span<const std::string> required, void* asset);
}  // namespace detail

/// Makes T (a struct with a Describe) loadable as a data asset of type `typeName`: an AssetRef<T>
/// field set to "@data/stats" reads content/data/stats.json, which holds
/// `{ "type": "Stats", "fields": { "cash": [100, 200], ... } }`. Both keys are required (that is how
/// `longshot validate` tells a data asset from other JSON); fields left out keep T's defaults, except
/// those named in `required`, which refuse the file when left out; asset references inside load, "#id"
/// references are refused. A template file may hold a record as well, beside its `objects`: a level's
/// file is both the level's objects and its texts. Registering again is harmless.
template <Describable T>
void RegisterDataAsset(std::string typeName, std::initializer_list<const char*> required = {}) {
    detail::RegisterDataAssetType(typeName, typeid(T));
    RegisterAssetLoader<T>([typeName, names = std::vector<std::string>(required.begin(), required.end())](
                               std::string_view path, AssetLoading& loading) {
        auto asset = std::make_shared<T>();
        detail::LoadDataAsset(path, loading, typeName, LayoutOf<T>(), names, asset.get());
        return std::shared_ptr<const T>(std::move(asset));
    });
}

/// The C++ type registered under a data asset's type name, or nullptr.
const std::type_index* FindDataAssetType(std::string_view typeName);

/// Every registered data asset type name, sorted.
std::vector<std::string> DataAssetTypeNames();

}  // namespace ls
