#pragma once
// The scene list: content/scenes/build.json names the game's scenes in order,
//   { "scenes": ["Startup", "Menus", "StoryOne_Levels", "StoryTwo_Levels"] }
// and the scene "Menus" is the file content/scenes/Menus.json. The first scene is the one the game
// starts in.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ls {

class AssetLoading;

/// The scene list's file, relative to the content folder.
inline constexpr const char* kSceneListFile = "scenes/build.json";

/// The file of the scene `name`, relative to the content folder ("scenes/Menus.json").
std::filesystem::path SceneFile(std::string_view name);

/// The scene names in list order, with look-ups both ways.
struct SceneList {
    /// Scene names in list order.
    std::vector<std::string> names;

    /// The position of `name` in the list, or -1.
    int IndexOf(std::string_view name) const;
    /// The name at `index`, or an empty text outside the list.
    std::string NameAt(int index) const;
    /// Scenes in the list.
    int size() const { return static_cast<int>(names.size()); }
};

/// Reads the scene list. Throws ContentError "scenes/build.json: what" when the file is missing, not
/// JSON, or names a scene twice, or by an empty name or one that is not a plain file name.
SceneList ReadSceneList(AssetLoading& loading);

}  // namespace ls
