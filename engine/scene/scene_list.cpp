/*
 * Reads the ordered list of scene names from JSON and looks names up by position or positions up
 * by name. The reader checks each entry before adding it, so a returned list is non-empty, has no
 * duplicates and holds names that can be put straight into a scene's file path.
 */
#include "engine/scene/scene_list.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/asset_loader.h"
#include "engine/core/content_error.h"

namespace ls {

std::filesystem::path SceneFile(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

int SceneList::IndexOf(std::string_view name) const {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

std::string SceneList::NameAt(int index) const {
    // The sign is tested first, so a negative index never reaches the cast, which would make it
    // huge.
    return index >= 0 && index < size() ? names[static_cast<std::size_t>(index)] : std::string();
}

SceneList ReadSceneList(AssetLoading& loading) {
    const nlohmann::json doc = loading.ReadJson(kSceneListFile);
    auto fail = [](const std::string& what) {
        throw ContentError(std::string(kSceneListFile) + ": " + what);
    };
    if (!doc.is_object() || doc.size() != 1 || !doc.contains("scenes") || !doc["scenes"].is_array())
        fail("expected { \"scenes\": [\"Startup\", ...] }, got " + doc.dump());
    SceneList list;
    const nlohmann::json& scenes = doc["scenes"];
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string where = "scenes[" + std::to_string(i) + "]: ";
        const nlohmann::json& name = scenes[i];
        // The string test comes first because get_ref throws its own type error on other values.
        // Barring dots and slashes refuses "Menus.json" and "sub/Menus", so the path stays
        // directly under scenes/.
        if (!name.is_string() || name.get_ref<const std::string&>().empty() ||
            name.get_ref<const std::string&>().find_first_of("/\\.") != std::string::npos)
            fail(where + "expected a scene name (a file name under scenes/, without \".json\"), got " +
                 name.dump());
        // The list holds only the entries before this one, so a hit is a real repeat.
        if (list.IndexOf(name.get_ref<const std::string&>()) >= 0)
            fail(where + "\"" + name.get<std::string>() + "\" is listed twice");
        list.names.push_back(name.get<std::string>());
    }
    if (list.names.empty()) fail("scenes: the list is empty; the game starts in its first scene");
    return list;
}

}  // namespace ls
