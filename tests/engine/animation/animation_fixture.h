#pragma once
// What the animation tests share: a content folder that loads assets through the registered loaders (as
// the scene loader does), clips built in code, and a capture of log lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/application.h"
#include "engine/core/asset_loader.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"

namespace ls::test {

/// Assets under one folder, each loaded once through FindAssetLoader.
class ContentFolder : public AssetLoading, public LoadContext {
  public:
    explicit ContentFolder(std::filesystem::path dir) : dir_(std::move(dir)) {}

    /// The repository's content/ folder.
    static std::filesystem::path Repository() {
        if (const char* root = std::getenv("LONGSHOT_SOURCE_DIR"))
            return std::filesystem::path(root) / "content";
        return std::filesystem::path(__FILE__).parent_path() / "../../../content";
    }

    const std::filesystem::path& contentDir() const override { return dir_; }
    nlohmann::json ReadJson(const std::filesystem::path& relative) override {
        std::ifstream in(dir_ / relative);
        if (!in) throw ContentError(relative.string() + ": no such file");
        try {
            return nlohmann::json::parse(in);
        } catch (const nlohmann::json::parse_error& e) {
            throw ContentError(relative.string() + ": not JSON (" + e.what() + ")");
        }
    }
    LoadContext& references() override { return *this; }
    GameObject* ResolveObject(std::string_view id) override {
        throw ContentError(": an asset cannot refer to the object #" + std::string(id));
    }
    /// An asset referred to from inside another: its message follows the referring field's path.
    std::shared_ptr<const void> LoadAsset(std::string_view path, std::type_index type) override {
        try {
            return Get(path, type);
        } catch (const ContentError& e) {
            throw ContentError(std::string(": ") + e.what());
        }
    }
    template <class T>
    std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(Get(path, typeid(T)));
    }
    template <class T>
    AssetRef<T> Ref(std::string_view path) {
        return AssetRef<T>(Load<T>(path), std::string(path));
    }

    /// Writes `text` to `relative` under the folder.
    void Write(const std::filesystem::path& relative, const std::string& text) const {
        std::filesystem::create_directories((dir_ / relative).parent_path());
        std::ofstream(dir_ / relative) << text;
    }

  private:
    std::shared_ptr<const void> Get(std::string_view path, std::type_index type) {
        auto key = std::make_pair(std::string(path), type);
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
        const AssetLoader* loader = FindAssetLoader(type);
        if (!loader) throw ContentError("no loader for " + std::string(path));
        return cache_[key] = (*loader)(path, *this);
    }

    std::filesystem::path dir_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>> cache_;
};

/// A clip of `length` seconds driving one channel (0 x, 1 y, 2 z) of `property` at `path` in straight
/// lines through `keys` of (time, value).
inline std::shared_ptr<AnimationClip> MakeClip(std::string name, float length, bool loop,
                                               std::string path = "",
                                               ClipProperty property = ClipProperty::LocalPosition,
                                               int channel = 0,
                                               std::vector<std::pair<float, float>> keys = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    if (!keys.empty()) {
        ClipCurve curve;
        curve.path = std::move(path);
        curve.property = property;
        curve.has[channel] = true;
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            auto piece =
                AnimationCurve::Linear(keys[i].first, keys[i].second, keys[i + 1].first, keys[i + 1].second);
            if (i == 0)
                curve.channels[channel].AddKey(piece.keys[0]);
            else
                curve.channels[channel].keys.back().outTangent = piece.keys[0].outTangent;
            curve.channels[channel].AddKey(piece.keys[1]);
        }
        clip->curves.push_back(std::move(curve));
    }
    return clip;
}

/// A fresh application at 60 frames a second with the animation facility registered.
class AnimationTest : public ::testing::Test {
  protected:
    AnimationTest() { RegisterAnimationComponents(); }
    Application app;
    static constexpr float kFrame = 1.0f / 60.0f;
};

}  // namespace ls::test
