#pragma once
// A reference from a field to an asset under content/ (`"@sounds/shot"` in a content file).

#include <memory>
#include <string>

namespace ls {

/// Shared, read-only access to a loaded asset. Null when the field was left empty.
template <class T>
class AssetRef {
  public:
    AssetRef() = default;
    AssetRef(std::shared_ptr<const T> asset, std::string path)
        : asset_(std::move(asset)), path_(std::move(path)) {}

    const T* Get() const { return asset_.get(); }
    const T* operator->() const { return asset_.get(); }
    const T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }

    /// The path the asset was loaded from, relative to content/ ("sounds/shot").
    const std::string& path() const { return path_; }
    const std::shared_ptr<const T>& shared() const { return asset_; }

  private:
    std::shared_ptr<const T> asset_;
    std::string path_;
};

}  // namespace ls
