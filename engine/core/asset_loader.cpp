/*
 * Maps each asset type to its loader in one table that lasts for the whole process.
 */
#include "engine/core/asset_loader.h"

#include <unordered_map>

#include "engine/core/log.h"

namespace ls {

namespace {
// Built on the first call, so a loader registered during static initialisation finds the table
// ready.
std::unordered_map<std::type_index, AssetLoader>& Loaders() {
    static std::unordered_map<std::type_index, AssetLoader> loaders;
    return loaders;
}
}  // namespace

void AssetLoading::ReportProblem(const std::string& problem) { LogLine(problem); }

void RegisterAssetLoader(std::type_index type, AssetLoader loader) { Loaders()[type] = std::move(loader); }

const AssetLoader* FindAssetLoader(std::type_index type) {
    auto it = Loaders().find(type);
    return it == Loaders().end() ? nullptr : &it->second;
}

}  // namespace ls
