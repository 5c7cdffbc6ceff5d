#pragma once
// What the content fuzzers share: an application per input with every type registered, whose assets
// come from the game's content folder except the one file that the fuzzer's input stands for.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/application.h"
#include "engine/scene/assets.h"

namespace longshot::fuzz {

/// The asset loading of one fuzzer input: `file` (relative to the content folder) reads as `text`,
/// every other file as the game's content holds it.
class FuzzLoading final : public ls::AssetLoading {
  public:
    FuzzLoading(ls::Assets& assets, std::filesystem::path file, std::string_view text)
        : assets_(assets), file_(std::move(file)), text_(text) {}
    const std::filesystem::path& contentDir() const override { return assets_.contentDir(); }
    nlohmann::json ReadJson(const std::filesystem::path& relative) override;
    ls::LoadContext& references() override { return assets_.references(); }

  private:
    ls::Assets& assets_;
    std::filesystem::path file_;
    std::string_view text_;
};

/// Registers every type once and keeps the engine's log quiet (bad input logs by design).
void PrepareOnce();

/// The game's content folder, beside the fuzzer or in the source tree.
std::filesystem::path ContentDir();

}  // namespace longshot::fuzz
