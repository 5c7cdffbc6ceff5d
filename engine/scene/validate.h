#pragma once
// The content check behind `longshot validate [DIR]`.

#include <filesystem>
#include <string>
#include <vector>

namespace ls {

/// Checks all content under `dir` and returns every problem, one message per broken file ("FILE:
/// OBJECT/PATH: Component.field: what"); empty when all is well. It reads the scene list and builds
/// every scene in it, then every other JSON file under the folder: scene files not in the list are
/// built too, templates/ files are loaded as templates, a file of the form { "type", "fields" } as the
/// data asset of that type, and any other JSON file must at least parse.
///
/// It runs in a throwaway application of its own and runs no hook, so call it when no application is
/// running (otherwise it returns that as its one problem). Register the game's component types and
/// data assets, and the facilities' asset loaders, before calling it.
std::vector<std::string> ValidateContent(const std::filesystem::path& dir);

}  // namespace ls
