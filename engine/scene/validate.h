#pragma once
// The content check behind `longshot validate [DIR]`.

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace ls {

class Assets;
class GameObject;

/// A check of some content files that ValidateContent cannot make by itself (a facility's own file
/// formats). The files it takes are those whose path relative to the content folder starts with
/// `prefix` ("materials/", or a whole file name) and ends with one of `extensions` (".json"; empty: any).
/// `check` is handed each of them and throws ContentError naming the file when it is wrong. A
/// `required` check whose prefix names one file reports that file when it is missing.
struct ContentCheck {
    std::string prefix;
    std::vector<std::string> extensions;
    std::function<void(Assets& assets, const std::filesystem::path& relative)> check;
    bool required = false;
};

/// A check of each object of every scene and template that ValidateContent builds, for what loading
/// cannot check by itself (a picture named by text). Throws ContentError "Component.field: what"; the
/// message gets the file and the object's path in front.
using ObjectCheck = std::function<void(Assets& assets, const GameObject& object)>;

/// Checks all content under `dir` and returns every problem, one message per broken file ("FILE:
/// OBJECT/PATH: Component.field: what") and one per required reference left unset ("FILE: OBJECT/PATH:
/// Component.field: a required reference is not set"); empty when all is well. It reads the scene list and
/// builds every scene in it, then every other file under the folder: a file that one of `checks` takes is
/// handed to the first such check; otherwise scene files not in the list are built too, templates/
/// files are loaded as templates, a file of the form { "type", "fields" } as the data asset of that
/// type, and any other JSON file must at least parse. Files of other kinds that no check takes are
/// left alone.
///
/// It runs in a throwaway application of its own and runs no hook, so call it when no application is
/// running (otherwise it returns that as its one problem). Register the game's component types and
/// data assets, and the facilities' asset loaders, before calling it.
std::vector<std::string> ValidateContent(const std::filesystem::path& dir,
                                         std::span<const ContentCheck> checks = {},
                                         std::span<const ObjectCheck> objectChecks = {});

}  // namespace ls
