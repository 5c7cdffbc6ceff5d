/*
 * Answers reads of one chosen path from memory and hands other reads to the real assets.
 */
#include "fuzz/fuzz_loading.h"

#include "app/setup.h"
#include "engine/core/content_json.h"
#include "engine/core/log.h"

namespace longshot::fuzz {

nlohmann::json FuzzLoading::ReadJson(const std::filesystem::path& relative) {
    if (relative == file_) return ls::ParseContentJson(text_, relative.generic_string());
    return assets_.ReadJson(relative);
}

void PrepareOnce() {
    // The static's initialiser runs on the first call only, so later inputs skip it.
    static const bool prepared = [] {
        RegisterAllTypes();
        ls::SetLogSink([](std::string_view) {});
        return true;
    }();
    (void)prepared;
}

std::filesystem::path ContentDir() { return ls::DefaultContentDir(); }

}  // namespace longshot::fuzz
