#pragma once
// Reading an animation asset file through the fields its authored form describes.

#include <string>

#include "engine/core/asset_loader.h"
#include "engine/core/content_error.h"
#include "engine/core/schema.h"

namespace ls {

/// Parses content/`file` into a Describable `T`, with the core's field checks. Throws ContentError
/// starting with the file's name ("animation/rifle.json: states[1].speed: expected a number, ...").
template <Describable T>
T ReadContentFile(const std::string& file, AssetLoading& loading) {
    const nlohmann::json json = loading.ReadJson(file);  // names the file itself when missing or broken
    T parsed{};
    try {
        LayoutOf<T>().Load(&parsed, json, loading.references());
    } catch (const ContentError& e) {
        const std::string message = e.what();
        throw ContentError(file + (message.rfind(": ", 0) == 0 ? "" : ": ") + message);
    }
    return parsed;
}

}  // namespace ls
